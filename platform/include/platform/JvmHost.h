#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "platform/NativeMethod.h"

namespace platform {

// The app's init entry, called by the library-load hook with the loading thread's environment.
using AppInitEntry = void (*)(JNIEnv* env);

// The jar of the desktop Java side that the build makes.
std::string defaultClassPath();

// Starts the process's one JVM with the class path, on the calling thread (the main thread), then runs the
// library-load hook: the VM is kept for javaVM() and appInit, when given, is called once. A JVM can be created only
// once per process: later calls change nothing and return whether the first one succeeded.
bool startJvm(const std::string& classPath, AppInitEntry appInit = nullptr);

// The VM, null until startJvm succeeded.
JavaVM* javaVM();
// The calling thread's environment (attached when needed); null without a VM.
JNIEnv* hostEnv();

// Binds native methods to their classes; stops with false and a log line at the first class or method that
// cannot be bound.
bool registerNatives(const std::vector<NativeMethod>& methods);

struct HostSetup {
    std::string classPath = defaultClassPath();
    std::vector<NativeMethod> natives;
    AppInitEntry appInit = nullptr;
};

// Brings the Java side up as the device does, once per process: the JVM and the load hook (startJvm), the native
// methods (registerNatives), then every Java service class starts and registers itself through its native init
// entry (JavaSide::startAll). Later calls change nothing and return the first call's result.
bool startHost(const HostSetup& setup);

} // namespace platform
