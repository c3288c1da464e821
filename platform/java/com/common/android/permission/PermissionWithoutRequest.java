package com.common.android.permission;

/** The permission class lacking requestRuntimePermissions: the native registration fails at once. */
public class PermissionWithoutRequest {
    public void start() { PermissionJNI.nativeInit(this); }
}
