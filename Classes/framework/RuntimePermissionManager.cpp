/*
 * Hands permission requests to Java and passes the later answer to one stored callback. The
 * callback is kept together with the address of its requester, and setting and clearing change
 * both fields as a pair. An answer that finds no callback is dropped.
 */
#include "framework/RuntimePermissionManager.h"

#include "framework/JniLog.h"
#include "framework/RuntimePermission.h"
#include "framework/RuntimePermissionDelegate.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance()
{
    static RuntimePermissionManager* instance = new RuntimePermissionManager();
    return instance;
}

void RuntimePermissionManager::setPermissionResultCallback(const void* requester, ResultCallback callback)
{
    m_resultCallback = std::move(callback);
    // An empty callback has no owner, so its requester is not kept.
    m_pRequester = m_resultCallback ? requester : nullptr;
}

void RuntimePermissionManager::setPermissionDelegate(RuntimePermissionDelegate* delegate)
{
    if (!delegate) {
        setPermissionResultCallback(nullptr, nullptr);
        return;
    }
    // The lambda holds a plain pointer; the delegate's destructor clears the callback before that
    // pointer can dangle.
    setPermissionResultCallback(delegate, [delegate](int requestCode, bool granted) {
        delegate->onPermissionGrantedResult(requestCode, granted);
    });
}

void RuntimePermissionManager::clearPermissionResultCallback(const void* requester)
{
    // If A registers and then B does, the destruction of A leaves B's callback in place.
    if (!m_resultCallback || m_pRequester != requester) return;
    m_resultCallback = nullptr;
    m_pRequester = nullptr;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, long mask)
{
    RuntimePermission::requestRuntimePermissions(requestCode, mask);
}

void RuntimePermissionManager::deliverPermissionResult(int requestCode, bool granted)
{
    if (!m_resultCallback) return;
    jniLog("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback");
    ResultCallback callback = m_resultCallback; // the callback may replace itself
    callback(requestCode, granted);
}
