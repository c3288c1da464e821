/*
 * Turns event calls into calls of AnalyticsKit. The overloads that take a key and a value build a
 * map and hand it to the overload of the same name that takes a map; those map overloads alone
 * reach AnalyticsKit. Module entries and exits are timed events with the module's text as event
 * name, so an exit has to pass the same text as its entry. m_modules is the shared state that
 * supplies PreviousModule, and nothing here locks it.
 */
#include "framework/AnalyticsEventManager.h"

#include "engine/base/Log.h"
#include "framework/Analytics.h"

namespace {
constexpr const char* kPreviousModule = "PreviousModule";

void logInDebugMode(const char* kind, const std::string& module)
{
    if (Analytics::getInstance()->getDebugMode()) engine::log("sendEvent(%s event:%s)", kind, module.c_str());
}
} // namespace

AnalyticsEventManager* AnalyticsEventManager::getInstance()
{
    static AnalyticsEventManager instance;
    return &instance;
}

AnalyticsParameters AnalyticsEventManager::pairIfBothSet(const std::string& key, const std::string& value)
{
    // An empty map stands for "no pair", so the event itself is still sent.
    if (key.empty() || value.empty()) return {};
    return {{key, value}};
}

void AnalyticsEventManager::logEvent(const std::string& name) { logEventWithParam(name, "", ""); }

void AnalyticsEventManager::logEventTimed(const std::string& name) { logEventTimedWithParam(name, "", ""); }

void AnalyticsEventManager::logEventTimedEnd(const std::string& name) { logEventTimedEndWithParam(name, "", ""); }

void AnalyticsEventManager::logEventWithParam(const std::string& name, const std::string& key, const std::string& value)
{
    logEventWithParam(name, pairIfBothSet(key, value));
}

void AnalyticsEventManager::logEventWithParam(const std::string& name, const AnalyticsParameters& parameters)
{
    AnalyticsKit::logEventWithParameters(name, parameters);
}

void AnalyticsEventManager::logEventTimedWithParam(const std::string& name, const std::string& key,
                                                   const std::string& value)
{
    logEventTimedWithParam(name, AnalyticsParameters{{key, value}});
}

void AnalyticsEventManager::logEventTimedWithParam(const std::string& name, const AnalyticsParameters& parameters)
{
    AnalyticsKit::logEventWithParametersTimed(name, parameters, true);
}

void AnalyticsEventManager::logEventTimedEndWithParam(const std::string& name, const std::string& key,
                                                      const std::string& value)
{
    logEventTimedEndWithParam(name, pairIfBothSet(key, value));
}

void AnalyticsEventManager::logEventTimedEndWithParam(const std::string& name, const AnalyticsParameters& parameters)
{
    AnalyticsKit::endTimedEventWithParameters(name, parameters);
}

void AnalyticsEventManager::logCurrentModuleEnterEvent(const std::string& module)
{
    logInDebugMode("enter", module);
    // back() on an empty vector is undefined, so the first module goes out without a predecessor.
    if (m_modules.empty()) logEventTimed(module);
    else logEventTimedWithParam(module, kPreviousModule, m_modules.back());
    // Pushed only after back() was read, or the module would name itself. Entering Home and then
    // Shop sends Shop with PreviousModule = Home and leaves [Home, Shop].
    m_modules.push_back(module);
}

void AnalyticsEventManager::logCurrentModuleEnterEvent(const std::string& module, AnalyticsParameters parameters)
{
    // parameters is the method's own copy, so the added pair does not reach the caller's map. The
    // module is not pushed here; a later entry names it only after pushModule.
    if (!m_modules.empty()) parameters.emplace(kPreviousModule, m_modules.back());
    logEventTimedWithParam(module, parameters);
}

void AnalyticsEventManager::logCurrentModuleExitEvent(const std::string& module)
{
    logInDebugMode("exit", module);
    logEventTimedEnd(module);
}

void AnalyticsEventManager::logCurrentModuleExitEvent(const std::string& module, const AnalyticsParameters& parameters)
{
    logEventTimedEndWithParam(module, parameters);
}

void AnalyticsEventManager::pushModule(const std::string& module) { m_modules.push_back(module); }

void AnalyticsEventManager::clearModules() { m_modules.clear(); }
