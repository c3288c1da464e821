/*
 * Holds the functions Java calls into and the table that ties each to a Java class, method name
 * and signature. A nativeInit entry stores the VM and then binds the Java object to its singleton
 * bridge, after which native code can call that object; the nativeDestroy entries undo the
 * binding. Two other entries carry news from Java to native managers: downloaded icons and
 * permission answers. gameNativeMethods only builds the table and returns it to its caller.
 */
#include "framework/JavaEntries.h"

#include "engine/base/MainThreadQueue.h"
#include "framework/AnalyticsJNI.h"
#include "framework/AnalyticsKit.h"
#include "framework/BulletinJNI.h"
#include "framework/JNIHelper.h"
#include "framework/JniLog.h"
#include "framework/KOBMoreGameManager.h"
#include "framework/MoreGamesJNI.h"
#include "framework/RuntimePermissionJNI.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SystemFunctionJNI.h"
#include "framework/SystemFunctionManager.h"

// Every registration makes the VM known, so that a bridge never waits for the analytics class to register.

extern "C" {

// The Java method is static, so the object to bind comes as an explicit argument behind the class.
// The VM is stored first because JNIHelper::getJNIEnv returns null without it.
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    SystemFunctionJNI::getInstance()->registerObject(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jclass)
{
    SystemFunctionJNI::getInstance()->unregisterObject();
}

// Does nothing, yet has to exist: a Java call to a native method without an implementation throws
// UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeNotifyNetworkIsReady(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env, jclass,
                                                                                              jobject self)
{
    JNIHelper::init(env);
    AnalyticsJNI::getInstance()->registerObject(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    MoreGamesJNI::getInstance()->registerObject(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv*, jclass)
{
    // Runs on the thread Java called from; unlike the permission answer, it is not posted here.
    KOBMoreGameManager::getInstance()->notifyImagesDownloaded();
}

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    RuntimePermissionJNI::getInstance()->registerObject(env, self);
}

// Only the two plain values are captured, by copy, because the lambda runs after this call has
// returned. The JNIEnv is left out since it is valid only on its own thread. requestCode goes
// along so that the answer can be matched to its request.
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv*, jclass,
                                                                                             jint requestCode,
                                                                                             jboolean granted)
{
    // The Java side answers on a thread of its own choosing; the requester expects the main thread.
    engine::MainThreadQueue::getInstance()->post([requestCode, granted = granted != 0] {
        jniLog("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted");
        jniLog("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted requestCode:%d, granted:%d",
               static_cast<int>(requestCode), granted ? 1 : 0);
        RuntimePermissionManager::getInstance()->deliverPermissionResult(requestCode, granted);
    });
}

JNIEXPORT void JNICALL Java_com_common_android_analyticskit_AnalyticsKit_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    AnalyticsKit::getInstance()->registerObject(env, self);
}

// An instance method in Java: self is the receiver, not an argument, so the table gives it the
// signature "()V", where the static nativeInit entries have "(Ljava/lang/Object;)V".
JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeInit(JNIEnv* env, jobject self)
{
    jniLog("%s", __func__);
    JNIHelper::init(env);
    SystemFunctionManager::getInstance()->init(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeDestroy(JNIEnv*, jobject)
{
    SystemFunctionManager::destroy();
}

JNIEXPORT void JNICALL Java_com_common_android_bulletin_Bulletin_nativeInit(JNIEnv* env, jobject self)
{
    JNIHelper::init(env);
    // The result is not needed here: a failed init leaves the bridge unbound, and doBulletin then
    // only logs.
    BulletinJNI::getInstance()->init(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_bulletin_Bulletin_nativeDestroy(JNIEnv*, jobject) { BulletinJNI::destroy(); }

} // extern "C"

// Builds 17 rows: 9 fixed ones, then 4 for the two system classes and 4 for the two bulletin
// classes. A new native function needs a row here with its class, name and signature.
std::vector<platform::NativeMethod> gameNativeMethods()
{
    // Class names are written with slashes, the form JNI uses for looking up a class.
    constexpr const char* kSystem = "com/common/android/system/SystemFunction";
    constexpr const char* kAnalytics = "com/common/android/analyticscenter/AnalyticsCenterJni";
    constexpr const char* kMoreGames = "com/common/android/moregame/MoreGamesJni";
    constexpr const char* kPermission = "com/common/android/permission/PermissionJNI";
    constexpr const char* kAnalyticsKit = "com/common/android/analyticskit/AnalyticsKit";
    constexpr const char* kOlderSystem = "com/common/android/jni/VYSystemFunction";
    constexpr const char* kOlderSystemVariant = "com/common/android/jni/VYSystemFunctionWithoutAssetList";
    constexpr const char* kBulletin = "com/common/android/bulletin/Bulletin";
    constexpr const char* kBulletinVariant = "com/common/android/bulletin/BulletinWithoutPopup";
    // auto* accepts a function of whatever parameter list, and the cast drops that type, so the
    // compiler cannot compare a function with its row.
    auto fn = [](auto* f) { return reinterpret_cast<void*>(f); };
    // Each signature must describe the parameters after the environment and the class or object:
    // "(IZ)V" stands for the jint and jboolean of nativeNotifyGranted. A wrong one makes
    // registration fail or the arguments arrive garbled.
    std::vector<platform::NativeMethod> methods = {
        {kSystem, "nativeInit", "(Ljava/lang/Object;)V", fn(Java_com_common_android_system_SystemFunction_nativeInit)},
        {kSystem, "nativeDestroy", "()V", fn(Java_com_common_android_system_SystemFunction_nativeDestroy)},
        {kSystem, "nativeNotifyNetworkIsReady", "()V",
         fn(Java_com_common_android_system_SystemFunction_nativeNotifyNetworkIsReady)},
        {kAnalytics, "nativeInit", "(Ljava/lang/Object;)V",
         fn(Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit)},
        {kMoreGames, "nativeInit", "(Ljava/lang/Object;)V", fn(Java_com_common_android_moregame_MoreGamesJni_nativeInit)},
        {kMoreGames, "nativeMoreGamesIconDownloaded", "()V",
         fn(Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded)},
        {kPermission, "nativeInit", "(Ljava/lang/Object;)V",
         fn(Java_com_common_android_permission_PermissionJNI_nativeInit)},
        {kPermission, "nativeNotifyGranted", "(IZ)V",
         fn(Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted)},
        {kAnalyticsKit, "nativeInit", "(Ljava/lang/Object;)V",
         fn(Java_com_common_android_analyticskit_AnalyticsKit_nativeInit)},
    };
    // Both classes share the same two functions. The exported names match only VYSystemFunction,
    // so JNI's look-up by name would find nothing for the variant; its rows make the tie.
    for (const char* olderSystem : {kOlderSystem, kOlderSystemVariant}) {
        methods.push_back({olderSystem, "nativeInit", "()V", fn(Java_com_common_android_jni_VYSystemFunction_nativeInit)});
        methods.push_back(
            {olderSystem, "nativeDestroy", "()V", fn(Java_com_common_android_jni_VYSystemFunction_nativeDestroy)});
    }
    // The same arrangement: one pair of functions and one BulletinJNI instance serve both classes,
    // so the object initialised last is the bound one.
    for (const char* bulletin : {kBulletin, kBulletinVariant}) {
        methods.push_back({bulletin, "nativeInit", "()V", fn(Java_com_common_android_bulletin_Bulletin_nativeInit)});
        methods.push_back({bulletin, "nativeDestroy", "()V", fn(Java_com_common_android_bulletin_Bulletin_nativeDestroy)});
    }
    return methods;
}
