/*
 * Turns calls to the Java other-games object into C++ calls with strings, vectors and maps. Each
 * method asks callFor for its entry, keeps that Call to the end of the function, makes the JNI
 * call and then checks for an exception before using the result. Failures are logged and come back
 * as nothing, an empty string or the paths read so far, so callers see no Java exception.
 */
#include "framework/MoreGamesJNI.h"

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t {
    // The values index kMethods, so both lists must keep the same order.
    kInit,
    kRefreshIcons,
    kShow,
    kGetIconsPath,
    kGetSmallButtonImagePath,
    kGetButtonImagePath,
    kGetFirstAppIconPath,
    kGetDefaultAppIconPath,
};

// Order also decides what survives a failed registration: if "show" is missing, the lookup stops
// there, leaving init and refreshIcons usable and everything from show on unavailable.
const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"init", "()V"},
    {"refreshIcons", "()V"},
    {"show", "(ILjava/util/HashMap;)V"},
    {"getIconsPath", "()Ljava/util/ArrayList;"},
    {"getSmallButtonImagePath", "()Ljava/lang/String;"},
    {"getButtonImagePath", "()Ljava/lang/String;"},
    {"getFirstAppIconPath", "()Ljava/lang/String;"},
    {"getDefaultAppIconPath", "()Ljava/lang/String;"},
};

// A java.util.HashMap holding the pairs as Java strings; null (exception cleared) when it cannot be made.
platform::LocalRef<jobject> newHashMap(JNIEnv* env, const std::map<std::string, std::string>& pairs)
{
    platform::LocalRef<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    jmethodID create = mapClass ? env->GetMethodID(mapClass.get(), "<init>", "()V") : nullptr;
    jmethodID put = mapClass ? env->GetMethodID(mapClass.get(), "put",
                                                "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                             : nullptr;
    platform::LocalRef<jobject> map(env, create && put ? env->NewObject(mapClass.get(), create) : nullptr);
    if (!map) {
        platform::takeJavaException(env);
        return map;
    }
    for (const auto& [key, value] : pairs) {
        // The references made for a pair are freed at the end of its pass, so a large map does not
        // fill the local reference table.
        platform::LocalRef<jstring> jKey(env, platform::newJavaString(env, key));
        platform::LocalRef<jstring> jValue(env, platform::newJavaString(env, value));
        // put returns the value it replaced, which is one more local reference to free.
        platform::LocalRef<jobject> previous(env, env->CallObjectMethod(map.get(), put, jKey.get(), jValue.get()));
        // One failed pair discards the whole map, so show never passes on partial parameters.
        if (platform::takeJavaException(env)) return platform::LocalRef<jobject>();
    }
    return map;
}
} // namespace

MoreGamesJNI::MoreGamesJNI() : JavaObjectBridge(kMethods) {}

MoreGamesJNI* MoreGamesJNI::getInstance()
{
    // Created on first use and never deleted, so no destructor runs at exit while a Java thread
    // may still use the bridge.
    static MoreGamesJNI* const instance = new MoreGamesJNI();
    return instance;
}

void MoreGamesJNI::show(int type, const std::map<std::string, std::string>& parameters)
{
    const Call call = callFor(kShow);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("MoreGamesJNI::show() failed!");
        return;
    }
    // Built while the call is held, so the Java object cannot be released between making the map
    // and using it.
    platform::LocalRef<jobject> map = newHashMap(env, parameters);
    if (!map) {
        jniLog("MoreGamesJNI::show() failed!");
        return;
    }
    env->CallVoidMethod(call.object, call.method, static_cast<jint>(type), map.get());
    callSucceeded(env, "MoreGamesJNI::show()");
}

void MoreGamesJNI::refreshIcons()
{
    const Call call = callFor(kRefreshIcons);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("MoreGamesJNI::refreshIcons() failed!");
        return;
    }
    env->CallVoidMethod(call.object, call.method);
    callSucceeded(env, "MoreGamesJNI::refreshIcons()");
}

std::vector<std::string> MoreGamesJNI::getIconsPath()
{
    std::vector<std::string> paths;
    const Call call = callFor(kGetIconsPath);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("MoreGamesJNI::getIconsPath() failed!");
        return paths;
    }
    platform::LocalRef<jobject> list(env, env->CallObjectMethod(call.object, call.method));
    // A null list without an exception is treated as having no icons.
    if (!callSucceeded(env, "MoreGamesJNI::getIconsPath()") || !list) return paths;
    platform::LocalRef<jclass> listClass(env, env->FindClass("java/util/ArrayList"));
    jmethodID size = listClass ? env->GetMethodID(listClass.get(), "size", "()I") : nullptr;
    jmethodID get = listClass ? env->GetMethodID(listClass.get(), "get", "(I)Ljava/lang/Object;") : nullptr;
    if (!size || !get) {
        // Called for its side effect: a failed class or method lookup leaves an exception that
        // must be logged and cleared before returning.
        callSucceeded(env, "MoreGamesJNI::getIconsPath()");
        return paths;
    }
    jint count = env->CallIntMethod(list.get(), size);
    if (!callSucceeded(env, "MoreGamesJNI::getIconsPath()")) return paths;
    for (jint i = 0; i < count; ++i) {
        platform::LocalRef<jstring> item(env, static_cast<jstring>(env->CallObjectMethod(list.get(), get, i)));
        // Ends the loop but keeps the paths already read: a failure at index 2 still returns the
        // first two.
        if (!callSucceeded(env, "MoreGamesJNI::getIconsPath()")) break;
        paths.push_back(platform::toStdString(env, item.get()));
    }
    return paths;
}

// Shared body of the four path getters. A missing registration or a Java exception gives "", which
// the other-games button takes as a picture that is not there yet.
std::string MoreGamesJNI::callStringMethod(std::size_t method, const char* operation)
{
    const Call call = callFor(method);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("MoreGamesJNI::%s() failed!", operation);
        return "";
    }
    platform::LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(call.object, call.method)));
    // Checked before the text is read, because after an exception the returned reference is not a
    // usable result.
    if (!callSucceeded(env, operation)) return "";
    return platform::toStdString(env, text.get());
}

// __func__ is the bare method name, so the log shows "MoreGamesJNI::getSmallButtonImagePath()
// failed!" when no call can be made.
std::string MoreGamesJNI::getSmallButtonImagePath() { return callStringMethod(kGetSmallButtonImagePath, __func__); }
std::string MoreGamesJNI::getButtonImagePath() { return callStringMethod(kGetButtonImagePath, __func__); }
std::string MoreGamesJNI::getFirstAppIconPath() { return callStringMethod(kGetFirstAppIconPath, __func__); }
std::string MoreGamesJNI::getDefaultAppIconPath() { return callStringMethod(kGetDefaultAppIconPath, __func__); }
