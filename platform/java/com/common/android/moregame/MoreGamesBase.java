package com.common.android.moregame;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;
import java.util.HashMap;

/** Every method of the other-games class but getIconsPath (see MoreGamesWithoutIconList). */
public class MoreGamesBase {
    /** Registers this object with the native side, as the activity does when it starts. */
    public void start() { MoreGamesJni.nativeInit(this); }

    public void init() { Records.otherCall("MoreGames.init()"); }
    public void refreshIcons() { Records.iconRefresh(); }
    public void show(int type, HashMap<String, String> parameters) { Records.show(type, parameters); }
    public String getSmallButtonImagePath() { return Control.smallButtonImagePath(); }
    public String getButtonImagePath() { return Control.buttonImagePath(); }
    public String getFirstAppIconPath() { return Control.firstAppIconPath(); }
    public String getDefaultAppIconPath() { return Control.defaultAppIconPath(); }
}
