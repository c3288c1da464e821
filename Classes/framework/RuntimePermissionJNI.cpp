/*
 * Sends a permission request to the Java object; the answer does not come back through this call.
 */
#include "framework/RuntimePermissionJNI.h"

#include "framework/JniLog.h"

namespace {
enum Method : std::size_t { kRequestRuntimePermissions };

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"requestRuntimePermissions", "(IJ)V"},
};
} // namespace

RuntimePermissionJNI::RuntimePermissionJNI() : JavaObjectBridge(kMethods) {}

RuntimePermissionJNI* RuntimePermissionJNI::getInstance()
{
    static RuntimePermissionJNI* const instance = new RuntimePermissionJNI();
    return instance;
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, long mask)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    const Call call = callFor(kRequestRuntimePermissions);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("RuntimePermissionJNI::%s() failed!", __func__);
        return;
    }
    // A variadic JNI call does not convert its arguments, so they need the widths named in (IJ)V:
    // J is 64 bits, while long is 32 bits on 32-bit Android.
    env->CallVoidMethod(call.object, call.method, static_cast<jint>(requestCode),
                        static_cast<jlong>(mask));
    callSucceeded(env, "RuntimePermissionJNI::requestRuntimePermissions()");
}
