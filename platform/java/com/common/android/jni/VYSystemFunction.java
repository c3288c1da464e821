package com.common.android.jni;

/** The older system-function service; it binds itself to the native side through its instance natives. */
public class VYSystemFunction extends VYSystemFunctionServices {
    /** The number of files the desktop stand-in lists in any asset folder. */
    public static final int ASSET_FILE_COUNT = 3;

    /** Binds this object to the native side, as the activity does when it starts. */
    public void start() { nativeInit(); }
    /** Unbinds, as when the activity is destroyed. */
    public void destroy() { nativeDestroy(); }

    public int listAssetFiles(String path) {
        record("listAssetFiles(" + path + ")");
        return ASSET_FILE_COUNT;
    }

    native void nativeInit();
    native void nativeDestroy();
}
