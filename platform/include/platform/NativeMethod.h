#pragma once

namespace platform {

// A native method of a Java class, as a host binds it with RegisterNatives. A device needs no table: JNI finds
// the Java_... entries by name.
struct NativeMethod {
    const char* javaClass; // binary name with '/', e.g. "com/common/android/system/SystemFunction"
    const char* name;
    const char* signature;
    void* function;
};

} // namespace platform
