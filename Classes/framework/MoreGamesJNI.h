#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/JavaObjectBridge.h"

// Bridge to the Java other-games class: the page of the studio's games and the pictures of its button.
// A call that cannot be made writes "MoreGamesJNI::<operation>() failed!" and gives an empty result.
class MoreGamesJNI : public JavaObjectBridge {
public:
    static MoreGamesJNI* getInstance();

    // Opens the page; every parameter goes into a java.util.HashMap as Java strings.
    void show(int type, const std::map<std::string, std::string>& parameters);
    void refreshIcons();
    std::vector<std::string> getIconsPath();
    std::string getSmallButtonImagePath();
    std::string getButtonImagePath();
    std::string getFirstAppIconPath();
    std::string getDefaultAppIconPath();

private:
    MoreGamesJNI();
    ~MoreGamesJNI() = default;

    std::string callStringMethod(std::size_t method, const char* operation);
};
