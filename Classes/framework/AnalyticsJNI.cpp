/*
 * Carries analytics calls to the bound Java object. The constructor hands the method table to
 * JavaObjectBridge; each call then asks callFor for the environment, object and method id, returns
 * early without an environment, and ends in callSucceeded, which checks how the Java call went.
 */
#include "framework/AnalyticsJNI.h"

#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t {
    // Each value is the row of its method in kMethods, so both lists must change together:
    // kSetDebugMode is 5, the sixth row.
    kSendEvent,
    kSendEventWithValue,
    kSendEventWithParameters,
    kSendScreenEvent,
    kSetUserProperties,
    kSetDebugMode,
    kEndSession,
    kGetDebugMode,
};

// The three sendEvent rows differ only in their signature, which is what selects the Java
// overload.
const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"sendEvent", "(Ljava/lang/String;)V"},
    {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"sendEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V"},
    {"sendScreenEvent", "(Ljava/lang/String;)V"},
    {"setUserProperties", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"setDebugMode", "(Z)V"},
    {"endSession", "()V"},
    {"getDebugMode", "()Z"},
};
} // namespace

AnalyticsJNI::AnalyticsJNI() : JavaObjectBridge(kMethods) {}

AnalyticsJNI* AnalyticsJNI::getInstance()
{
    static AnalyticsJNI* const instance = new AnalyticsJNI();
    return instance;
}

void AnalyticsJNI::setUserProperties(const std::string& key, const std::string& value)
{
    const Call call = callFor(kSetUserProperties);
    JNIEnv* env = call.env;
    if (!env) return;
    platform::LocalRef<jstring> jKey(env, platform::newJavaString(env, key));
    platform::LocalRef<jstring> jValue(env, platform::newJavaString(env, value));
    env->CallVoidMethod(call.object, call.method, jKey.get(), jValue.get());
    callSucceeded(env, "AnalyticsJNI::setUserProperties()");
}

void AnalyticsJNI::endSession()
{
    const Call call = callFor(kEndSession);
    JNIEnv* env = call.env;
    if (!env) return;
    env->CallVoidMethod(call.object, call.method);
    callSucceeded(env, "AnalyticsJNI::endSession()");
}

bool AnalyticsJNI::getDebugMode()
{
    const Call call = callFor(kGetDebugMode);
    JNIEnv* env = call.env;
    if (!env) return false;
    jboolean on = env->CallBooleanMethod(call.object, call.method);
    // callSucceeded is asked first because the returned value means nothing after a Java
    // exception.
    return callSucceeded(env, "AnalyticsJNI::getDebugMode()") && on;
}
