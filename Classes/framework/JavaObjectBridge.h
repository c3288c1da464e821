#pragma once

#include <jni.h>

#include <cstddef>
#include <vector>

// Common part of the bridges to the Java service classes: the Java object that registered itself, its class
// (both as global references) and the ids of the methods looked up at registration (null until found).
// Not locked: the Java side registers before the game calls (the desktop host does both on the main thread).
class JavaObjectBridge {
public:
    struct JavaMethod {
        const char* name;
        const char* signature;
    };

    JavaObjectBridge(const JavaObjectBridge&) = delete;
    JavaObjectBridge& operator=(const JavaObjectBridge&) = delete;

    // Keeps object and its class, replacing an earlier registration, then looks the methods up in table order,
    // stopping at the first missing one with an error line naming it. False when the object is null or a
    // method is missing; the methods found before it stay usable.
    bool registerObject(JNIEnv* env, jobject object);
    bool isRegistered() const { return m_object != nullptr; }

protected:
    explicit JavaObjectBridge(std::vector<JavaMethod> methods);
    ~JavaObjectBridge();

    // The environment for calling the method at index of the table; null when the object is not registered,
    // the method was not found or no environment is available.
    JNIEnv* envFor(std::size_t method) const;
    jobject object() const { return m_object; }
    jmethodID methodId(std::size_t method) const { return m_methodIds[method]; }
    // False, with an error line naming the operation, when the last call raised a Java exception (cleared).
    static bool callSucceeded(JNIEnv* env, const char* operation);

private:
    void release();

    std::vector<JavaMethod> m_methods;
    jclass m_class = nullptr;
    jobject m_object = nullptr;
    std::vector<jmethodID> m_methodIds;
};
