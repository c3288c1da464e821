package com.common.android.system;

/** The system-function service lacking checkNetworkAvailable: the native registration stops there. */
public class SystemFunctionWithoutNetworkCheck extends SystemFunctionBase {}
