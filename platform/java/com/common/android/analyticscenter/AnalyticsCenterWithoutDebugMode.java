package com.common.android.analyticscenter;

/** The analytics service lacking setDebugMode: the native registration stops there. */
public class AnalyticsCenterWithoutDebugMode extends AnalyticsCenterBase {}
