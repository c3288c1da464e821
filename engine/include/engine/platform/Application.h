#pragma once

#include <string>
#include <vector>

#include "engine/platform/LanguageType.h"

namespace engine {

// The app object the host drives: it asks for the surface attributes, reports the launch, and the trips to the
// background and back. The game derives from it; constructing one makes it the instance.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application constructed last; null once that one is destroyed.
    static Application* getInstance();

    // Called before the drawing surface is made; override to call GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Called once the surface exists; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Nothing is launched here: the address is recorded for the host and tests. Always true.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return _openedURLs; }
    void clearOpenedURLs() { _openedURLs.clear(); }

    // The device language. Starts from the LANG environment variable ("en" when unset); hosts and tests may set
    // another code, which is reduced to its language part ("pt_BR" -> "pt").
    LanguageType getCurrentLanguage() const { return languageTypeFromCode(_languageCode); }
    const std::string& getCurrentLanguageCode() const { return _languageCode; }
    void setCurrentLanguageCode(const std::string& code);

private:
    std::vector<std::string> _openedURLs;
    std::string _languageCode;
};

} // namespace engine
