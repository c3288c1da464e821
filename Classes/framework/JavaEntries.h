#pragma once

#include <jni.h>

#include <vector>

#include "platform/NativeMethod.h"

// The native methods of the Java service classes. Each class registers itself once through its init entry,
// passing itself. Callbacks that reach the game (the permission answer, the pictures-downloaded notice) are
// posted to the main-thread queue and run there at the next frame.
extern "C" {
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jclass, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeNotifyNetworkIsReady(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env, jclass,
                                                                                              jobject self);
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jclass, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv* env,
                                                                                                   jclass);
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env, jclass, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(JNIEnv* env, jclass,
                                                                                             jint requestCode,
                                                                                             jboolean granted);
JNIEXPORT void JNICALL Java_com_common_android_analyticskit_AnalyticsKit_nativeInit(JNIEnv* env, jclass, jobject self);
// Instance natives of the older system-function and the bulletin classes: the object binds itself.
JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeInit(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_jni_VYSystemFunction_nativeDestroy(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_bulletin_Bulletin_nativeInit(JNIEnv* env, jobject self);
JNIEXPORT void JNICALL Java_com_common_android_bulletin_Bulletin_nativeDestroy(JNIEnv* env, jobject self);
}

// Every entry above with its Java class, name and signature, for a host to bind (a device finds them by name).
// The desktop Java side's variants of the older system-function and bulletin classes that lack a method bind the
// same instance natives.
std::vector<platform::NativeMethod> gameNativeMethods();
