/*
 * Tracks the current application object, its language code and the URLs it was asked to open.
 */
#include "engine/platform/Application.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application()
{
    const char* lang = std::getenv("LANG");
    // getenv returns null when LANG is unset, and a std::string must not be built from null.
    _languageCode = languageCodeFromLocale(lang ? lang : "");
    if (g_application) logLevel(LogLevel::Warning, "Application: a second application replaces the first");
    g_application = this;
}

Application::~Application()
{
    // An application that was already replaced must not clear its successor's registration.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::openURL(const std::string& url)
{
    // The request is just logged and recorded; no browser is started.
    log("Application: open URL '%s'", url.c_str());
    _openedURLs.push_back(url);
    return true;
}

void Application::setCurrentLanguageCode(const std::string& code) { _languageCode = languageCodeFromLocale(code); }

} // namespace engine
