/*
 * Forwards each call directly to the AnalyticsJNI singleton and keeps no state of its own.
 */
#include "framework/Analytics.h"

#include "framework/AnalyticsJNI.h"

Analytics* Analytics::getInstance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::setUserProperty(const std::string& key, const std::string& value)
{
    AnalyticsJNI::getInstance()->setUserProperties(key, value);
}

void Analytics::endSession()
{
    AnalyticsJNI::getInstance()->endSession();
}

bool Analytics::getDebugMode()
{
    return AnalyticsJNI::getInstance()->getDebugMode();
}
