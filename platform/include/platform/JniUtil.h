#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <utility>

namespace platform {

// Owns a local reference and deletes it when it goes out of scope. Native threads that never return to Java
// (the main thread among them) would otherwise collect local references for ever.
template <class T = jobject>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    LocalRef(LocalRef&& other) noexcept : _env(other._env), _ref(std::exchange(other._ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            _env = other._env;
            _ref = std::exchange(other._ref, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }
    void reset()
    {
        if (_ref) _env->DeleteLocalRef(_ref);
        _ref = nullptr;
    }

private:
    JNIEnv* _env = nullptr;
    T _ref = nullptr;
};

// The calling thread's environment; a thread not yet attached is attached with the given version and name and
// detached again when it exits. Null when vm is null or attaching fails.
JNIEnv* attachCurrentThread(JavaVM* vm, jint version, const char* threadName);

// A new Java string from UTF-8 text; null (with any exception cleared) when it cannot be made.
jstring newJavaString(JNIEnv* env, const std::string& text);
// The text of a Java string as UTF-8; "" for null.
std::string toStdString(JNIEnv* env, jstring text);

// Clears a pending Java exception and returns its description; nothing when none is pending.
std::optional<std::string> takeJavaException(JNIEnv* env);

} // namespace platform
