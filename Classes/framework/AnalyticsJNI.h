#pragma once

#include <string>

#include "framework/JavaObjectBridge.h"

// Bridge to the Java analytics class. Every call is silently skipped while it cannot be made.
class AnalyticsJNI : public JavaObjectBridge {
public:
    static AnalyticsJNI* getInstance();

    void setUserProperties(const std::string& key, const std::string& value);
    void endSession();
    // False when the Java getDebugMode cannot be called.
    bool getDebugMode();

private:
    AnalyticsJNI();
    ~AnalyticsJNI() = default;
};
