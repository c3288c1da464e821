package com.common.android.system;

/** The system-function service: storage directory, gallery refresh, e-mail and the smaller device services. */
public class SystemFunction extends SystemFunctionBase {
    public boolean checkNetworkAvailable() { return true; }

    /** Unregisters the service from the native side, as when the activity is destroyed. */
    public static void destroy() { nativeDestroy(); }

    static native void nativeInit(Object self);
    static native void nativeDestroy();
    static native void nativeNotifyNetworkIsReady();
}
