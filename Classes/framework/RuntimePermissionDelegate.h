#pragma once

// Mixin of the objects that receive the result of a runtime-permission request. Going away, it drops the result
// callback it registered with RuntimePermissionManager (setPermissionDelegate), so that a late answer never
// reaches it.
class RuntimePermissionDelegate {
public:
    virtual void onPermissionGrantedResult(int requestCode, bool granted) {}

protected:
    RuntimePermissionDelegate() = default;
    RuntimePermissionDelegate(const RuntimePermissionDelegate&) = default;
    RuntimePermissionDelegate& operator=(const RuntimePermissionDelegate&) = default;
    ~RuntimePermissionDelegate();
};
