#include "framework/RuntimePermissionJNI.h"

#include "framework/JniLog.h"

namespace {
enum Method : std::size_t { kRequestRuntimePermissions };

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"requestRuntimePermissions", "(IJ)V"},
};

RuntimePermissionJNI* s_instance = nullptr;
} // namespace

RuntimePermissionJNI::RuntimePermissionJNI() : JavaObjectBridge(kMethods) {}

RuntimePermissionJNI* RuntimePermissionJNI::getInstance()
{
    if (!s_instance) s_instance = new RuntimePermissionJNI();
    return s_instance;
}

void RuntimePermissionJNI::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, long mask)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    JNIEnv* env = envFor(kRequestRuntimePermissions);
    if (!env) {
        jniLog("RuntimePermissionJNI::%s() failed!", __func__);
        return;
    }
    env->CallVoidMethod(object(), methodId(kRequestRuntimePermissions), static_cast<jint>(requestCode),
                        static_cast<jlong>(mask));
    callSucceeded(env, "RuntimePermissionJNI::requestRuntimePermissions()");
}
