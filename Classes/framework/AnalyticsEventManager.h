#pragma once

#include <string>
#include <vector>

#include "framework/AnalyticsKit.h"

// Named analytics events with optional text parameters, sent through AnalyticsKit: plain events, timed events
// with a start and an end, and module events. Entered modules are kept on a stack so that each entry names the
// module entered before it ("PreviousModule"); exits leave the stack as it is.
class AnalyticsEventManager {
public:
    static AnalyticsEventManager* getInstance();

    // Without parameters: a plain event and a timed end are sent with no pairs, a timed start with one pair
    // whose key and value are empty.
    void logEvent(const std::string& name);
    void logEventTimed(const std::string& name);
    void logEventTimedEnd(const std::string& name);
    // The pair is sent only when both texts are non-empty.
    void logEventWithParam(const std::string& name, const std::string& key, const std::string& value);
    void logEventWithParam(const std::string& name, const AnalyticsParameters& parameters);
    // The pair is sent also when a text is empty.
    void logEventTimedWithParam(const std::string& name, const std::string& key, const std::string& value);
    void logEventTimedWithParam(const std::string& name, const AnalyticsParameters& parameters);
    // The pair is sent only when both texts are non-empty.
    void logEventTimedEndWithParam(const std::string& name, const std::string& key, const std::string& value);
    void logEventTimedEndWithParam(const std::string& name, const AnalyticsParameters& parameters);

    // A timed event for the module, naming the module on top of the stack; then the module is pushed.
    void logCurrentModuleEnterEvent(const std::string& module);
    // A timed event with the parameters, adding "PreviousModule" unless they hold it; the stack is unchanged.
    void logCurrentModuleEnterEvent(const std::string& module, AnalyticsParameters parameters);
    void logCurrentModuleExitEvent(const std::string& module);
    void logCurrentModuleExitEvent(const std::string& module, const AnalyticsParameters& parameters);
    void pushModule(const std::string& module);
    void clearModules();

    const std::vector<std::string>& modules() const { return m_modules; }

private:
    AnalyticsEventManager() = default;

    // key -> value when both are non-empty, else nothing.
    static AnalyticsParameters pairIfBothSet(const std::string& key, const std::string& value);

    std::vector<std::string> m_modules;
};
