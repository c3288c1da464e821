package com.common.android.moregame;

import com.common.android.desktop.Control;
import java.util.ArrayList;

/** The studio's other-games page and the pictures of its button. */
public class MoreGamesJni extends MoreGamesBase {
    public ArrayList<String> getIconsPath() { return Control.iconsPaths(); }

    /** The pictures are downloaded: tells the native side. */
    public static void iconsDownloaded() { nativeMoreGamesIconDownloaded(); }

    static native void nativeInit(Object self);
    static native void nativeMoreGamesIconDownloaded();
}
