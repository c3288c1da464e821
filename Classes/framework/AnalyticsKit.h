#pragma once

#include <map>
#include <string>

#include "framework/JavaObjectBridge.h"

// Text parameters of an analytics event, key -> value.
using AnalyticsParameters = std::map<std::string, std::string>;

// Bridge to the Java side of the analytics service's event interface (com.common.android.analyticskit.AnalyticsKit):
// forwards the event's name, its parameters (as a java.util.HashMap) and the timed flag. Every call is skipped
// while it cannot be made; a Java exception is cleared and logged.
class AnalyticsKit : public JavaObjectBridge {
public:
    static AnalyticsKit* getInstance();

    static void logEventWithParameters(const std::string& name, const AnalyticsParameters& parameters);
    static void logEventWithParametersTimed(const std::string& name, const AnalyticsParameters& parameters,
                                            bool timed);
    static void endTimedEventWithParameters(const std::string& name, const AnalyticsParameters& parameters);

private:
    AnalyticsKit();
    ~AnalyticsKit() = default;

    // Calls the method with the name, the parameters and, when the signature takes it, the timed flag.
    void send(std::size_t method, const char* operation, const std::string& name,
              const AnalyticsParameters& parameters, bool timed);
};
