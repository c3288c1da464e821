#pragma once

// The way from the permission manager to the Java permission class.
class RuntimePermission {
public:
    static void requestRuntimePermissions(int requestCode, long mask);
};
