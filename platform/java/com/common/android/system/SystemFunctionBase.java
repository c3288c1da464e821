package com.common.android.system;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;

/**
 * Every service of the system-function class but checkNetworkAvailable, so that a variant without that one method
 * can be started as well (SystemFunctionWithoutNetworkCheck).
 */
public class SystemFunctionBase {
    /** Registers this object with the native side, as the activity does when it starts. */
    public void start() { SystemFunction.nativeInit(this); }

    public void popAlertDialog(String message) { Records.otherCall("popAlertDialog(" + message + ")"); }
    public void makeToast(String text) { Records.otherCall("makeToast(" + text + ")"); }
    public void refreshDCIM(String path) { Records.refreshedPath(path); }
    public int listAssetFiles(String path) {
        Records.otherCall("listAssetFiles(" + path + ")");
        return 0;
    }
    public String getSdCardPath() { return Control.storageDirectory(); }
    public boolean isTablet() { return false; }
    public float densityScale() { return 1.0f; }
    public void rateUs() { Records.otherCall("rateUs()"); }
    public void sendMailByIntent(String subject, String body) {
        Records.otherCall("sendMailByIntent(" + subject + ", " + body + ")");
    }
    public void sendEmailAndFilePic(String subject, String body, String file) { Records.email(subject, body, file); }
    public void endSession() { Records.otherCall("SystemFunction.endSession()"); }
    public boolean isRate() { return false; }
    public boolean isNetworkIsReady() { return true; }
    public void showNetworkAlertDialog() { Records.otherCall("showNetworkAlertDialog()"); }
    public void showLoadingView() { Records.otherCall("showLoadingView()"); }
    public void closeLoadingView() { Records.otherCall("closeLoadingView()"); }
}
