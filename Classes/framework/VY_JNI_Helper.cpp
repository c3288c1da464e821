/*
 * Keeps one process-wide JavaVM pointer and uses it to get a JNI environment for whichever thread
 * asks. init() has to succeed before the overloads without an environment can do anything; those
 * fetch the calling thread's environment and hand over to the overloads that take one.
 */
#include "framework/VY_JNI_Helper.h"

#include "framework/JNIHelper.h"
#include "framework/JniLog.h"
#include "platform/JniUtil.h"

VY_JNI_Helper* VY_JNI_Helper::s_instance = nullptr;
JavaVM* VY_JNI_Helper::s_javaVM = nullptr;

VY_JNI_Helper* VY_JNI_Helper::getInstance()
{
    if (!s_instance) s_instance = new VY_JNI_Helper();
    return s_instance;
}

VY_JNI_Helper::~VY_JNI_Helper() { s_javaVM = nullptr; }

// On failure a VM stored earlier stays in place.
bool VY_JNI_Helper::init(JNIEnv* env)
{
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        jniLog("get JavaVM Failed!");
        return false;
    }
    s_javaVM = vm;
    return true;
}

// Clears s_instance before the delete so that getInstance() cannot return a dead object. The
// destructor also drops the VM, so init() is needed again afterwards. The caller's pointer is
// invalid once this returns.
void VY_JNI_Helper::finalize()
{
    if (s_instance == this) s_instance = nullptr;
    delete this;
}

JNIEnv* VY_JNI_Helper::getJNIEnv() { return platform::attachCurrentThread(s_javaVM, JNI_VERSION_1_6, "NativeThread"); }

jobject VY_JNI_Helper::makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }

jobject VY_JNI_Helper::makeGlobalRef(JNIEnv* env, jobject object)
{
    if (!env || !object) return nullptr;
    return JNIHelper::makeGlobalRef(env, object);
}

void VY_JNI_Helper::deleteGlobalRef(jobject object) { deleteGlobalRef(getJNIEnv(), object); }

void VY_JNI_Helper::deleteGlobalRef(JNIEnv* env, jobject object)
{
    if (env && object) env->DeleteGlobalRef(object);
}
