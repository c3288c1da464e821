package com.common.android.analyticscenter;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;
import java.util.HashMap;

/** Every method of the analytics class but setDebugMode (see AnalyticsCenterWithoutDebugMode). */
public class AnalyticsCenterBase {
    /** Registers this object with the native side, as the activity does when it starts. */
    public void start() { AnalyticsCenterJni.nativeInit(this); }

    public void sendEvent(String name) { Records.otherCall("sendEvent(" + name + ")"); }
    public void sendEvent(String name, String value) { Records.otherCall("sendEvent(" + name + ", " + value + ")"); }
    public void sendEvent(String name, HashMap<String, String> parameters) {
        Records.otherCall("sendEvent(" + name + ", " + parameters + ")");
    }
    public void sendScreenEvent(String name) { Records.otherCall("sendScreenEvent(" + name + ")"); }
    public void setUserProperties(String key, String value) { Records.userProperty(key, value); }
    public void endSession() { Records.endedSession(); }
    public boolean getDebugMode() { return Control.debugMode(); }
}
