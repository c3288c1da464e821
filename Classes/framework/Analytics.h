#pragma once

#include <string>

// The game's analytics: user properties and the session end, handed to the Java analytics class.
class Analytics {
public:
    static Analytics* getInstance();

    void setUserProperty(const std::string& key, const std::string& value);
    void endSession();
    // True only when the Java analytics class is registered and its getDebugMode answers true.
    bool getDebugMode();

private:
    Analytics() = default;
};
