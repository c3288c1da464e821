#pragma once

#include <jni.h>

// Older helper for the Java VM and global references (the bridges use JNIHelper). Lines go to the device log,
// tag "from jni".
class VY_JNI_Helper {
public:
    static VY_JNI_Helper* getInstance();

    virtual ~VY_JNI_Helper();
    // Keeps the environment's VM; false and "get JavaVM Failed!" when it cannot be had.
    virtual bool init(JNIEnv* env);
    // Deletes the instance; the next getInstance() makes a new one.
    virtual void finalize();

    // The calling thread's environment (attached as "NativeThread", JNI 1.6); null without a VM.
    static JNIEnv* getJNIEnv();
    // A global reference (null for null); the local reference passed in is deleted.
    static jobject makeGlobalRef(jobject object);
    static jobject makeGlobalRef(JNIEnv* env, jobject object);
    // Deletes a global reference unless it is null.
    static void deleteGlobalRef(jobject object);
    static void deleteGlobalRef(JNIEnv* env, jobject object);

private:
    VY_JNI_Helper() = default;

    static VY_JNI_Helper* s_instance;
    static JavaVM* s_javaVM;
};
