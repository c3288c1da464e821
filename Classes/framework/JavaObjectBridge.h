#pragma once

#include <jni.h>

#include <cstddef>
#include <shared_mutex>
#include <vector>

// Common part of the bridges to the Java service classes: the Java object that registered itself, its class
// (both as global references) and the ids of the methods looked up at registration (null until found).
// The Java side registers and releases on a thread of its own while the main thread calls: a call holds the
// registration shared for its whole length, and registering or releasing waits for the calls in flight, so no
// call uses a reference that is being replaced or deleted. So a Java method must not register its own class again
// from inside a call, and the Java side must not register while holding a lock that the called methods take
// (either would wait for the call for ever).
class JavaObjectBridge {
public:
    struct JavaMethod {
        const char* name;
        const char* signature;
    };

    // The references of one call, valid while it lives; false when the call cannot be made.
    class Call {
    public:
        explicit operator bool() const { return env != nullptr; }

        JNIEnv* env = nullptr;
        jobject object = nullptr;
        jmethodID method = nullptr;

    private:
        friend class JavaObjectBridge;
        std::shared_lock<std::shared_mutex> m_registration;
    };

    JavaObjectBridge(const JavaObjectBridge&) = delete;
    JavaObjectBridge& operator=(const JavaObjectBridge&) = delete;

    // Keeps object and its class, replacing an earlier registration, then looks the methods up in table order,
    // stopping at the first missing one with an error line naming it. False when the object is null or a
    // method is missing; the methods found before it stay usable.
    bool registerObject(JNIEnv* env, jobject object);
    // Forgets the Java object, its class and the method ids (the class's destroy entry); later calls get the
    // neutral result until the class registers again.
    void unregisterObject();
    bool isRegistered() const;

protected:
    explicit JavaObjectBridge(std::vector<JavaMethod> methods);
    // Bridges live as long as the process: a thread may still hold one when the Java side lets go of it.
    ~JavaObjectBridge() = default;

    // A call of the method at index of the table; false when the object is not registered, the method was not
    // found or no environment is available.
    Call callFor(std::size_t method) const;
    // False, with an error line naming the operation, when the last call raised a Java exception (cleared).
    static bool callSucceeded(JNIEnv* env, const char* operation);

private:
    // Needs the registration held exclusively.
    void releaseLocked();

    const std::vector<JavaMethod> m_methods;
    mutable std::shared_mutex m_registration;
    jclass m_class = nullptr;
    jobject m_object = nullptr;
    std::vector<jmethodID> m_methodIds;
};
