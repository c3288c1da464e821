package com.common.android.jni;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;

/**
 * Every service of the older system-function class but listAssetFiles, so that a variant without that one method
 * can be started as well (VYSystemFunctionWithoutAssetList). Each call is recorded as "VYSystemFunction.name(args)".
 */
public class VYSystemFunctionServices {
    static void record(String call) {
        Records.otherCall("VYSystemFunction." + call);
        Control.failIfAsked(call);
    }

    public void sendMailByIntent(String subject, String body) { record("sendMailByIntent(" + subject + ", " + body + ")"); }
    public void popAlertDialog(String message) { record("popAlertDialog(" + message + ")"); }
    public void makeToast(String text) { record("makeToast(" + text + ")"); }
    public void showMoreGame() { record("showMoreGame()"); }
    public void go2MarketDetail(String text) { record("go2MarketDetail(" + text + ")"); }
    public void rating() { record("rating()"); }
    public void contactUs() { record("contactUs()"); }
    public void sendEmailAndAssetPic(String subject, String body, String asset) {
        record("sendEmailAndAssetPic(" + subject + ", " + body + ", " + asset + ")");
    }
    public void sendEmailAndFilePic(String subject, String body, String file) {
        record("sendEmailAndFilePic(" + subject + ", " + body + ", " + file + ")");
    }
    public String getSdCardPath() {
        record("getSdCardPath()");
        return Control.storageDirectory();
    }
    public boolean checkNetworkAvailable() {
        record("checkNetworkAvailable()");
        return true;
    }
    public boolean isTabletAvailable() {
        record("isTabletAvailable()");
        return true;
    }
    public float densityScale() {
        record("densityScale()");
        return 2.0f;
    }
    public void bulletin() { record("bulletin()"); }
    public void refreshDCIM(String path) {
        record("refreshDCIM(" + path + ")");
        Records.refreshedPath(path);
    }
}
