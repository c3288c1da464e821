/*
 * Stores the process's Java VM once a registration supplies it, and from it gives any thread its
 * own JNIEnv.
 */
#include "framework/JNIHelper.h"

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

bool JNIHelper::init(JNIEnv* env)
{
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        jniLog("get JavaVM Failed!");
        return false;
    }
    stJavaVM = vm;
    return true;
}

JNIEnv* JNIHelper::getJNIEnv()
{
    // Read once into a local, so the null test and the attach use the same value.
    JavaVM* vm = stJavaVM;
    if (!vm) return nullptr;
    JNIEnv* env = platform::attachCurrentThread(vm, JNI_VERSION_1_6, "NativeThread");
    if (!env) jniLog("%s: attaching the thread to the Java VM failed", __func__);
    return env;
}

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject object)
{
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    // The caller must pass a local reference and must not use it afterwards; only the returned one
    // remains valid.
    env->DeleteLocalRef(object);
    return global;
}

void JNIHelper::deleteGlobalRef(jobject object)
{
    if (!object) return;
    if (JNIEnv* env = getJNIEnv()) env->DeleteGlobalRef(object);
}
