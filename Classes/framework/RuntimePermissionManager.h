#pragma once

#include <functional>

class RuntimePermissionDelegate;

// Runtime permission requests and the one result callback. The Java side's answer is delivered on the main
// thread, from the main-thread queue, to the callback set at that moment. Main thread only.
class RuntimePermissionManager {
public:
    using ResultCallback = std::function<void(int requestCode, bool granted)>;

    static RuntimePermissionManager* getInstance();

    // Replaces the result callback. requester identifies who set it, for clearPermissionResultCallback.
    void setPermissionResultCallback(const void* requester, ResultCallback callback);
    // The callback calls delegate->onPermissionGrantedResult; the delegate drops it when it goes away.
    void setPermissionDelegate(RuntimePermissionDelegate* delegate);
    // Drops the callback when requester set it; a newer requester's callback stays.
    void clearPermissionResultCallback(const void* requester);
    bool hasPermissionResultCallback() const { return static_cast<bool>(m_resultCallback); }

    // Asks the Java side; the answer comes later through deliverPermissionResult.
    void requestRuntimePermissions(int requestCode, long mask);
    // The answer, on the main thread: passed to the callback set now, which stays set.
    void deliverPermissionResult(int requestCode, bool granted);

private:
    RuntimePermissionManager() = default;

    ResultCallback m_resultCallback;
    const void* m_pRequester = nullptr;
};
