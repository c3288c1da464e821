package com.common.android.jni;

/** The older system-function service lacking listAssetFiles: the native binding stops there. */
public class VYSystemFunctionWithoutAssetList extends VYSystemFunctionServices {
    public void start() { nativeInit(); }

    native void nativeInit();
    native void nativeDestroy();
}
