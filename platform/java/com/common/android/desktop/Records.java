package com.common.android.desktop;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** Everything the desktop Java side has been asked, kept for tests and the runner to read. */
public final class Records {
    private static final List<String> refreshedPaths = new ArrayList<>();
    private static final List<String> emails = new ArrayList<>();          // subject, body, file per mail
    private static final List<String> userProperties = new ArrayList<>();  // key, value per call
    private static final List<Integer> showTypes = new ArrayList<>();
    private static final List<String[]> showParameters = new ArrayList<>(); // key, value, ... sorted by key
    private static final List<Long> permissionRequests = new ArrayList<>(); // code, mask per request
    private static final List<String> otherCalls = new ArrayList<>();
    // operation, name, timed flag ("true"/"false"), then key, value, ... sorted by key, per event
    private static final List<String[]> analyticsKitEvents = new ArrayList<>();
    private static int endedSessions;
    private static int iconRefreshes;

    private Records() {}

    static synchronized void clear() {
        refreshedPaths.clear();
        emails.clear();
        userProperties.clear();
        showTypes.clear();
        showParameters.clear();
        permissionRequests.clear();
        otherCalls.clear();
        analyticsKitEvents.clear();
        endedSessions = 0;
        iconRefreshes = 0;
    }

    public static synchronized void refreshedPath(String path) { refreshedPaths.add(path); }

    public static synchronized void email(String subject, String body, String file) {
        emails.add(subject);
        emails.add(body);
        emails.add(file);
    }

    public static synchronized void userProperty(String key, String value) {
        userProperties.add(key);
        userProperties.add(value);
    }

    public static synchronized void endedSession() { ++endedSessions; }

    public static synchronized void iconRefresh() { ++iconRefreshes; }

    public static synchronized void show(int type, Map<?, ?> parameters) {
        showTypes.add(type);
        showParameters.add(sortedPairs(new ArrayList<>(), parameters).toArray(new String[0]));
    }

    public static synchronized void analyticsKitEvent(String operation, String name, Map<?, ?> parameters,
                                                      boolean timed) {
        List<String> event = new ArrayList<>(Arrays.asList(operation, name, String.valueOf(timed)));
        analyticsKitEvents.add(sortedPairs(event, parameters).toArray(new String[0]));
    }

    private static List<String> sortedPairs(List<String> out, Map<?, ?> parameters) {
        if (parameters != null) {
            for (Map.Entry<?, ?> e : new TreeMap<Object, Object>(parameters).entrySet()) {
                out.add(String.valueOf(e.getKey()));
                out.add(String.valueOf(e.getValue()));
            }
        }
        return out;
    }

    public static synchronized void permissionRequest(int requestCode, long mask) {
        permissionRequests.add((long) requestCode);
        permissionRequests.add(mask);
    }

    /** A call the game does not make in play, written as name(arguments). */
    public static synchronized void otherCall(String call) { otherCalls.add(call); }

    public static synchronized String[] refreshedPaths() { return refreshedPaths.toArray(new String[0]); }
    public static synchronized String[] emails() { return emails.toArray(new String[0]); }
    public static synchronized String[] userProperties() { return userProperties.toArray(new String[0]); }
    public static synchronized int endedSessions() { return endedSessions; }
    public static synchronized int iconRefreshes() { return iconRefreshes; }
    public static synchronized int showCount() { return showTypes.size(); }
    public static synchronized int showType(int index) { return showTypes.get(index); }
    public static synchronized String[] showParameters(int index) { return showParameters.get(index); }
    public static synchronized String[] otherCalls() { return otherCalls.toArray(new String[0]); }
    public static synchronized int analyticsKitEventCount() { return analyticsKitEvents.size(); }
    public static synchronized String[] analyticsKitEvent(int index) { return analyticsKitEvents.get(index); }

    public static synchronized long[] permissionRequests() {
        long[] out = new long[permissionRequests.size()];
        for (int i = 0; i < out.length; ++i) out[i] = permissionRequests.get(i);
        return out;
    }
}
