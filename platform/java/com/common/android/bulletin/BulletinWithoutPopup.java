package com.common.android.bulletin;

/** The bulletin class lacking doBulletin_always: the native binding fails. */
public class BulletinWithoutPopup {
    public void start() { nativeInit(); }

    native void nativeInit();
    native void nativeDestroy();
}
