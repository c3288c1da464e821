package com.common.android.permission;

import com.common.android.desktop.PermissionAnswers;

/** Runtime permission requests; the answer goes back through nativeNotifyGranted. */
public class PermissionJNI {
    /** Registers this object with the native side, as the activity does when it starts. */
    public void start() { nativeInit(this); }

    public void requestRuntimePermissions(int requestCode, long mask) { PermissionAnswers.request(requestCode, mask); }

    /** Delivers an answer to the native side on the calling thread. */
    public static void answer(int requestCode, boolean granted) { nativeNotifyGranted(requestCode, granted); }

    static native void nativeInit(Object self);
    static native void nativeNotifyGranted(int requestCode, boolean granted);
}
