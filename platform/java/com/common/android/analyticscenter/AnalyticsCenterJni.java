package com.common.android.analyticscenter;

import com.common.android.desktop.Control;

/** The analytics service: user properties, events and the session end. */
public class AnalyticsCenterJni extends AnalyticsCenterBase {
    public void setDebugMode(boolean on) { Control.setDebugMode(on); }

    static native void nativeInit(Object self);
}
