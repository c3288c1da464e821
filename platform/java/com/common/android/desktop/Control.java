package com.common.android.desktop;

import com.common.android.analyticscenter.AnalyticsCenterJni;
import com.common.android.analyticscenter.AnalyticsCenterWithoutDebugMode;
import com.common.android.analyticskit.AnalyticsKit;
import com.common.android.bulletin.Bulletin;
import com.common.android.bulletin.BulletinWithoutPopup;
import com.common.android.jni.VYSystemFunction;
import com.common.android.jni.VYSystemFunctionWithoutAssetList;
import com.common.android.moregame.MoreGamesJni;
import com.common.android.moregame.MoreGamesWithoutIconList;
import com.common.android.permission.PermissionJNI;
import com.common.android.permission.PermissionWithoutRequest;
import com.common.android.system.SystemFunction;
import com.common.android.system.SystemFunctionWithoutNetworkCheck;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The desktop stand-in of the app's activity: starts the service classes (each registers itself with the native
 * side) and holds what they answer. Tests and the runner drive it; the host calls tick() once per frame.
 */
public final class Control {
    private static String storageDirectory = "";
    private static String smallButtonImagePath = "";
    private static String buttonImagePath = "";
    private static String firstAppIconPath = "";
    private static String defaultAppIconPath = "";
    private static List<String> iconsPaths = new ArrayList<>();
    private static boolean debugMode;
    private static boolean failingCalls;

    private Control() {}

    /** Starts the four service classes; each calls its native init entry with itself. */
    public static void startAll() {
        for (String service : new String[] {"system", "analytics", "moregames", "permission"}) start(service);
    }

    /**
     * Starts one service class ("system", "analytics", "moregames", "permission", or one that the game never
     * starts in play: "oldsystem", "bulletin", "analyticskit"); false for an unknown one.
     */
    public static boolean start(String service) {
        switch (service) {
        case "system":
            new SystemFunction().start();
            return true;
        case "analytics":
            new AnalyticsCenterJni().start();
            return true;
        case "moregames":
            new MoreGamesJni().start();
            return true;
        case "permission":
            new PermissionJNI().start();
            return true;
        case "oldsystem":
            new VYSystemFunction().start();
            return true;
        case "bulletin":
            new Bulletin().start();
            return true;
        case "analyticskit":
            new AnalyticsKit().start();
            return true;
        default:
            return false;
        }
    }

    /**
     * Starts the variant of one service class ("system", "analytics", "moregames", "permission", "oldsystem",
     * "bulletin") that lacks one
     * method the native registration looks up; returns that method's name, or null for an unknown service.
     */
    public static String startWithout(String service) {
        switch (service) {
        case "system":
            new SystemFunctionWithoutNetworkCheck().start();
            return "checkNetworkAvailable";
        case "analytics":
            new AnalyticsCenterWithoutDebugMode().start();
            return "setDebugMode";
        case "moregames":
            new MoreGamesWithoutIconList().start();
            return "getIconsPath";
        case "permission":
            new PermissionWithoutRequest().start();
            return "requestRuntimePermissions";
        case "oldsystem":
            new VYSystemFunctionWithoutAssetList().start();
            return "listAssetFiles";
        case "bulletin":
            new BulletinWithoutPopup().start();
            return "doBulletin_always";
        default:
            return null;
        }
    }

    /** The system-function class goes away, as when the activity is destroyed. */
    public static void destroySystemFunction() { SystemFunction.destroy(); }

    /** Forgets every record and goes back to the defaults: no storage directory (""), empty paths, grant at once. */
    public static void reset() {
        PermissionAnswers.reset();
        Records.clear();
        synchronized (Control.class) {
            storageDirectory = "";
            smallButtonImagePath = "";
            buttonImagePath = "";
            firstAppIconPath = "";
            defaultAppIconPath = "";
            iconsPaths = new ArrayList<>();
            debugMode = false;
            failingCalls = false;
        }
    }

    /** With on, every call of the older system-function, bulletin and analytics-kit classes throws after it is recorded. */
    public static synchronized void setFailingCalls(boolean on) { failingCalls = on; }

    /** Throws when failing calls are asked for. */
    public static void failIfAsked(String call) {
        boolean fail;
        synchronized (Control.class) {
            fail = failingCalls;
        }
        if (fail) throw new IllegalStateException("failing on purpose: " + call);
    }

    /** One frame of the host passed. */
    public static void tick() { PermissionAnswers.tick(); }

    /** The directory getSdCardPath answers; null makes it answer null. */
    public static synchronized void setStorageDirectory(String path) { storageDirectory = path; }
    public static synchronized String storageDirectory() { return storageDirectory; }

    public static synchronized void setMoreGamesPaths(String smallButton, String button, String firstAppIcon,
                                                      String defaultAppIcon) {
        smallButtonImagePath = smallButton;
        buttonImagePath = button;
        firstAppIconPath = firstAppIcon;
        defaultAppIconPath = defaultAppIcon;
    }
    public static synchronized String smallButtonImagePath() { return smallButtonImagePath; }
    public static synchronized String buttonImagePath() { return buttonImagePath; }
    public static synchronized String firstAppIconPath() { return firstAppIconPath; }
    public static synchronized String defaultAppIconPath() { return defaultAppIconPath; }

    public static synchronized void setIconsPaths(String[] paths) { iconsPaths = new ArrayList<>(Arrays.asList(paths)); }
    public static synchronized ArrayList<String> iconsPaths() { return new ArrayList<>(iconsPaths); }

    public static synchronized void setDebugMode(boolean on) { debugMode = on; }
    public static synchronized boolean debugMode() { return debugMode; }

    /** The other-games pictures have been downloaded. */
    public static void notifyIconsDownloaded() { MoreGamesJni.iconsDownloaded(); }
}
