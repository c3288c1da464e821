/*
 * Helpers for moving between C++ and JNI: they give a thread its environment, convert strings both
 * ways and turn a pending Java exception into text. The string helpers use takeJavaException when
 * they fail, so they return with nothing pending.
 */
#include "platform/JniUtil.h"

namespace platform {

namespace {
// Detaches the thread at its exit when this module attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread; its destructor runs when the thread ends. vm stays null on threads that were
// attached elsewhere, so those are not detached here.
thread_local ThreadAttachment t_attachment;
} // namespace

JNIEnv* attachCurrentThread(JavaVM* vm, jint version, const char* threadName)
{
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), version);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; another status, such as an unsupported
    // version, is a failure.
    if (status != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{version, const_cast<char*>(threadName), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return env;
}

jstring newJavaString(JNIEnv* env, const std::string& text)
{
    jstring result = env->NewStringUTF(text.c_str());
    if (!result) takeJavaException(env);
    return result;
}

std::string toStdString(JNIEnv* env, jstring text)
{
    if (!text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        takeJavaException(env);
        return "";
    }
    std::string result(chars, static_cast<std::size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

std::optional<std::string> takeJavaException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return std::nullopt;
    LocalRef<jthrowable> exception(env, env->ExceptionOccurred());
    // Cleared before the lookups below, which JNI does not allow while an exception is pending.
    env->ExceptionClear();
    std::string description = "Java exception";
    if (!exception) return description;
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    jmethodID toString = objectClass ? env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(exception.get(), toString)));
        // toString() is Java code and may throw too; that second exception is dropped and the
        // general description stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (text) description = toStdString(env, text.get());
    } else if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    return description;
}

} // namespace platform
