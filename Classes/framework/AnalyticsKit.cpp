/*
 * Sends named events with their parameters to Java. The three static methods go through send on
 * the single instance, which picks the Java method by its index, converts the name and the map to
 * Java objects and makes the call. If the map cannot be built, the event is dropped with a log
 * line instead of going out without its parameters.
 */
#include "framework/AnalyticsKit.h"

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t { kLogEvent, kLogEventTimed, kEndTimedEvent };

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"logEventWithParameters", "(Ljava/lang/String;Ljava/util/HashMap;)V"},
    {"logEventWithParametersTimed", "(Ljava/lang/String;Ljava/util/HashMap;Z)V"},
    {"endTimedEventWithParameters", "(Ljava/lang/String;Ljava/util/HashMap;)V"},
};

// A java.util.HashMap holding the pairs; null (exception cleared) when it cannot be made.
platform::LocalRef<jobject> newHashMap(JNIEnv* env, const AnalyticsParameters& parameters)
{
    // HashMap belongs to the Java platform, so FindClass also finds it on a thread attached from
    // native code, where the app's own classes are not visible.
    platform::LocalRef<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    jmethodID constructor = mapClass ? env->GetMethodID(mapClass.get(), "<init>", "()V") : nullptr;
    jmethodID put = mapClass ? env->GetMethodID(mapClass.get(), "put",
                                                "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                             : nullptr;
    if (!constructor || !put) {
        platform::takeJavaException(env);
        return {};
    }
    platform::LocalRef<jobject> map(env, env->NewObject(mapClass.get(), constructor));
    if (!map) {
        platform::takeJavaException(env);
        return {};
    }
    // The references made in a round are released at its end, so a large map does not fill the
    // table of local references.
    for (const auto& [key, value] : parameters) {
        platform::LocalRef<jstring> jKey(env, platform::newJavaString(env, key));
        platform::LocalRef<jstring> jValue(env, platform::newJavaString(env, value));
        // put returns the value it replaced, or null; holding it releases that reference too.
        platform::LocalRef<jobject> previous(env, env->CallObjectMethod(map.get(), put, jKey.get(), jValue.get()));
        // One failed pair gives up the whole map, so a partly filled one is not sent.
        if (platform::takeJavaException(env)) return {};
    }
    return map;
}
} // namespace

AnalyticsKit::AnalyticsKit() : JavaObjectBridge(kMethods) {}

AnalyticsKit* AnalyticsKit::getInstance()
{
    static AnalyticsKit* const instance = new AnalyticsKit();
    return instance;
}

void AnalyticsKit::send(std::size_t method, const char* operation, const std::string& name,
                        const AnalyticsParameters& parameters, bool timed)
{
    const Call call = callFor(method);
    JNIEnv* env = call.env;
    if (!env) return;
    platform::LocalRef<jstring> jName(env, platform::newJavaString(env, name));
    platform::LocalRef<jobject> map = newHashMap(env, parameters);
    // Empty parameters still give a real, empty HashMap; null means only that building it failed.
    if (!map) {
        jniLog("%s: the parameters could not be handed over", operation);
        return;
    }
    // The arguments are variadic and unchecked by the compiler, so they must match the Java
    // signature: only the timed start has the Z flag. For the other two methods timed is ignored.
    if (method == kLogEventTimed)
        env->CallVoidMethod(call.object, call.method, jName.get(), map.get(), static_cast<jboolean>(timed));
    else
        env->CallVoidMethod(call.object, call.method, jName.get(), map.get());
    callSucceeded(env, operation);
}

void AnalyticsKit::logEventWithParameters(const std::string& name, const AnalyticsParameters& parameters)
{
    getInstance()->send(kLogEvent, "AnalyticsKit::logEventWithParameters()", name, parameters, false);
}

void AnalyticsKit::logEventWithParametersTimed(const std::string& name, const AnalyticsParameters& parameters,
                                               bool timed)
{
    getInstance()->send(kLogEventTimed, "AnalyticsKit::logEventWithParametersTimed()", name, parameters, timed);
}

void AnalyticsKit::endTimedEventWithParameters(const std::string& name, const AnalyticsParameters& parameters)
{
    getInstance()->send(kEndTimedEvent, "AnalyticsKit::endTimedEventWithParameters()", name, parameters, false);
}
