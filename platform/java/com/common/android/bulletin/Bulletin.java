package com.common.android.bulletin;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;

/** The studio's bulletin pop-up; it binds itself to the native side through its instance natives. */
public class Bulletin {
    /** Binds this object to the native side, as the activity does when it starts. */
    public void start() { nativeInit(); }
    /** Unbinds, as when the activity is destroyed. */
    public void destroy() { nativeDestroy(); }

    public void doBulletin_always() {
        Records.otherCall("Bulletin.doBulletin_always()");
        Control.failIfAsked("doBulletin_always()");
    }

    native void nativeInit();
    native void nativeDestroy();
}
