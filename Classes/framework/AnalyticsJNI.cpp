#include "framework/AnalyticsJNI.h"

#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t {
    kSendEvent,
    kSendEventWithValue,
    kSendEventWithParameters,
    kSendScreenEvent,
    kSetUserProperties,
    kSetDebugMode,
    kEndSession,
    kGetDebugMode,
};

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

AnalyticsJNI* s_instance = nullptr;
} // namespace

AnalyticsJNI::AnalyticsJNI() : JavaObjectBridge(kMethods) {}

AnalyticsJNI* AnalyticsJNI::getInstance()
{
    if (!s_instance) s_instance = new AnalyticsJNI();
    return s_instance;
}

void AnalyticsJNI::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void AnalyticsJNI::setUserProperties(const std::string& key, const std::string& value)
{
    JNIEnv* env = envFor(kSetUserProperties);
    if (!env) return;
    platform::LocalRef<jstring> jKey(env, platform::newJavaString(env, key));
    platform::LocalRef<jstring> jValue(env, platform::newJavaString(env, value));
    env->CallVoidMethod(object(), methodId(kSetUserProperties), jKey.get(), jValue.get());
    callSucceeded(env, "AnalyticsJNI::setUserProperties()");
}

void AnalyticsJNI::endSession()
{
    JNIEnv* env = envFor(kEndSession);
    if (!env) return;
    env->CallVoidMethod(object(), methodId(kEndSession));
    callSucceeded(env, "AnalyticsJNI::endSession()");
}

bool AnalyticsJNI::getDebugMode()
{
    JNIEnv* env = envFor(kGetDebugMode);
    if (!env) return false;
    jboolean on = env->CallBooleanMethod(object(), methodId(kGetDebugMode));
    return callSucceeded(env, "AnalyticsJNI::getDebugMode()") && on;
}
