#pragma once

#include <jni.h>

#include <atomic>

// The Java VM the bridges call through.
class JNIHelper {
public:
    // Null until a Java class has registered (every registration entry calls init).
    static std::atomic<JavaVM*> stJavaVM;

    // Takes the VM from a JNI environment; false and "get JavaVM Failed!" when it cannot.
    static bool init(JNIEnv* env);
    // The calling thread's environment, attaching the thread first when needed (JNI 1.6, thread name
    // "NativeThread"; detached again when the thread exits). Null without a VM or when attaching fails.
    static JNIEnv* getJNIEnv();
    // A global reference to object (null for null); the local reference passed in is deleted.
    static jobject makeGlobalRef(JNIEnv* env, jobject object);
    // Deletes a global reference unless it is null.
    static void deleteGlobalRef(jobject object);
};
