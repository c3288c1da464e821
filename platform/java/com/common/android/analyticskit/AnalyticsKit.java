package com.common.android.analyticskit;

import com.common.android.desktop.Control;
import com.common.android.desktop.Records;
import java.util.HashMap;

/** The analytics service's event interface: plain, timed and timed-end events with text parameters. */
public class AnalyticsKit {
    /** Registers this object with the native side, as the activity does when it starts. */
    public void start() { nativeInit(this); }

    public void logEventWithParameters(String name, HashMap<String, String> parameters) {
        Records.analyticsKitEvent("logEventWithParameters", name, parameters, false);
        Control.failIfAsked("logEventWithParameters(" + name + ")");
    }
    public void logEventWithParametersTimed(String name, HashMap<String, String> parameters, boolean timed) {
        Records.analyticsKitEvent("logEventWithParametersTimed", name, parameters, timed);
        Control.failIfAsked("logEventWithParametersTimed(" + name + ")");
    }
    public void endTimedEventWithParameters(String name, HashMap<String, String> parameters) {
        Records.analyticsKitEvent("endTimedEventWithParameters", name, parameters, false);
        Control.failIfAsked("endTimedEventWithParameters(" + name + ")");
    }

    static native void nativeInit(Object self);
}
