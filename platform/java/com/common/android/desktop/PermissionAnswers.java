package com.common.android.desktop;

import com.common.android.permission.PermissionJNI;
import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

/** Answers permission requests by the policy the control sets: at once, after some frames, or from another thread. */
public final class PermissionAnswers {
    public static final int AT_ONCE = 0;
    public static final int AFTER_FRAMES = 1;
    public static final int FROM_THREAD = 2;

    private static final class Pending {
        final int requestCode;
        final boolean granted;
        int framesLeft;

        Pending(int requestCode, boolean granted, int framesLeft) {
            this.requestCode = requestCode;
            this.granted = granted;
            this.framesLeft = framesLeft;
        }
    }

    private static int mode = AT_ONCE;
    private static boolean grant = true;
    private static int frames;
    private static final List<Pending> pending = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();

    private PermissionAnswers() {}

    public static synchronized void setPolicy(int newMode, boolean granted, int delayFrames) {
        mode = newMode;
        grant = granted;
        frames = Math.max(0, delayFrames);
    }

    static void reset() {
        joinThreads();
        synchronized (PermissionAnswers.class) {
            pending.clear();
            setPolicy(AT_ONCE, true, 0);
        }
    }

    /** A request reached the Java side. */
    public static void request(int requestCode, long mask) {
        Records.permissionRequest(requestCode, mask);
        int m;
        boolean g;
        synchronized (PermissionAnswers.class) {
            m = mode;
            g = grant;
            if (m == AFTER_FRAMES) {
                pending.add(new Pending(requestCode, g, frames));
                return;
            }
            if (m == FROM_THREAD) {
                Thread t = new Thread(() -> PermissionJNI.answer(requestCode, g), "PermissionAnswer");
                threads.add(t);
                t.start();
                return;
            }
        }
        PermissionJNI.answer(requestCode, g);
    }

    /** One frame passed: answers whose delay ran out are delivered on the calling thread. */
    public static void tick() {
        List<Pending> due = new ArrayList<>();
        synchronized (PermissionAnswers.class) {
            for (Iterator<Pending> it = pending.iterator(); it.hasNext();) {
                Pending p = it.next();
                if (--p.framesLeft <= 0) {
                    due.add(p);
                    it.remove();
                }
            }
        }
        for (Pending p : due) PermissionJNI.answer(p.requestCode, p.granted);
    }

    /** Waits until every answer sent from another thread has been delivered. */
    public static void joinThreads() {
        List<Thread> running;
        synchronized (PermissionAnswers.class) {
            running = new ArrayList<>(threads);
            threads.clear();
        }
        for (Thread t : running) {
            try {
                t.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }
}
