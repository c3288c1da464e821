#include "framework/JavaEntries.h"

#include "engine/base/MainThreadQueue.h"
#include "framework/AnalyticsJNI.h"
#include "framework/JNIHelper.h"
#include "framework/JniLog.h"
#include "framework/KOBMoreGameManager.h"
#include "framework/MoreGamesJNI.h"
#include "framework/RuntimePermissionJNI.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SystemFunctionJNI.h"

// Every registration makes the VM known, so that a bridge never waits for the analytics class to register.

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    SystemFunctionJNI::getInstance()->registerObject(env, self);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jclass)
{
    SystemFunctionJNI::getInstance()->unregisterObject();
}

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
    KOBMoreGameManager::getInstance()->notifyImagesDownloaded();
}

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jclass, jobject self)
{
    JNIHelper::init(env);
    RuntimePermissionJNI::getInstance()->registerObject(env, self);
}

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

} // extern "C"

std::vector<platform::NativeMethod> gameNativeMethods()
{
    constexpr const char* kSystem = "com/common/android/system/SystemFunction";
    constexpr const char* kAnalytics = "com/common/android/analyticscenter/AnalyticsCenterJni";
    constexpr const char* kMoreGames = "com/common/android/moregame/MoreGamesJni";
    constexpr const char* kPermission = "com/common/android/permission/PermissionJNI";
    auto fn = [](auto* f) { return reinterpret_cast<void*>(f); };
    return {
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
    };
}
