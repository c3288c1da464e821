#pragma once

#include "framework/JavaObjectBridge.h"

// Bridge to the Java permission class.
class RuntimePermissionJNI : public JavaObjectBridge {
public:
    static RuntimePermissionJNI* getInstance();

    // The Java requestRuntimePermissions(int, long), the mask widened with its sign.
    void requestRuntimePermissions(int requestCode, long mask);

private:
    RuntimePermissionJNI();
    ~RuntimePermissionJNI() = default;
};
