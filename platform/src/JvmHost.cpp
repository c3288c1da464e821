/*
 * Runs a Java VM inside the host process and binds native methods to its classes. startHost is the
 * full sequence: create the VM, keep it in g_vm, call the app's init entry, register the natives,
 * then start the Java side; a failed start or registration ends it there. Later access goes
 * through g_vm, which stays null until a VM exists. Both start functions do their work once per
 * process, so further calls ignore their arguments and report the first outcome.
 */
#include "platform/JvmHost.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "platform/JavaSide.h"
#include "platform/JniUtil.h"

namespace platform {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

JavaVM* createJvm(const std::string& classPath)
{
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // A crash report goes to the temp directory rather than into the working directory.
    std::string errorFileOption =
        "-XX:ErrorFile=" + (std::filesystem::temp_directory_path() / "pizza-jvm-error-%p.log").string();
    // The entries point into classPathOption and errorFileOption, so both strings must live until
    // JNI_CreateJavaVM has returned.
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>(errorFileOption.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr}, // signals other than the VM's own stay with the host
        {const_cast<char*>("-Xmx256m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(sizeof(options) / sizeof(options[0]));
    args.options = options;
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        engine::logLevel(engine::LogLevel::Error, "JVM could not be started (error %d)", static_cast<int>(status));
        return nullptr;
    }
    // env can be dropped here: creating the VM attached this thread, so onLibraryLoad gets it back
    // with GetEnv.
    return vm;
}

// What the device's JNI_OnLoad does: keep the VM, then let the app initialise.
void onLibraryLoad(JavaVM* vm, AppInitEntry appInit)
{
    // Stored before appInit runs, so that code called from there can already use javaVM().
    g_vm = vm;
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (appInit) appInit(env);
}
} // namespace

std::string defaultClassPath()
{
    return PIZZA_JAVA_SIDE_JAR;
}

bool startJvm(const std::string& classPath, AppInitEntry appInit)
{
    static std::once_flag once;
    // A failed creation uses up the flag too: a second call with another class path does not try
    // again.
    std::call_once(once, [&] {
        if (JavaVM* vm = createJvm(classPath)) onLibraryLoad(vm, appInit);
    });
    return javaVM() != nullptr;
}

JavaVM* javaVM()
{
    return g_vm;
}

JNIEnv* hostEnv()
{
    return attachCurrentThread(javaVM(), JNI_VERSION_1_6, "HostThread");
}

bool registerNatives(const std::vector<NativeMethod>& methods)
{
    JNIEnv* env = hostEnv();
    if (!env) {
        engine::logLevel(engine::LogLevel::Error, "native methods not bound: the JVM is not running");
        return false;
    }
    // Grouped so that each class is looked up and registered once, with its whole list of methods.
    std::map<std::string, std::vector<JNINativeMethod>> byClass;
    for (const NativeMethod& m : methods)
        byClass[m.javaClass].push_back({const_cast<char*>(m.name), const_cast<char*>(m.signature), m.function});
    for (auto& [className, list] : byClass) {
        LocalRef<jclass> cls(env, env->FindClass(className.c_str()));
        if (!cls) {
            // A failed FindClass leaves a Java exception pending, and most JNI calls are not
            // allowed while one is.
            takeJavaException(env);
            engine::logLevel(engine::LogLevel::Error, "native methods not bound: class %s not found", className.c_str());
            // Classes earlier in the map's name order stay bound when a later one fails.
            return false;
        }
        if (env->RegisterNatives(cls.get(), list.data(), static_cast<jint>(list.size())) != JNI_OK) {
            auto error = takeJavaException(env);
            engine::logLevel(engine::LogLevel::Error, "native methods of %s not bound: %s", className.c_str(),
                             error ? error->c_str() : "RegisterNatives failed");
            return false;
        }
    }
    return true;
}

bool startHost(const HostSetup& setup)
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [&] {
        started = startJvm(setup.classPath, setup.appInit) && registerNatives(setup.natives) && JavaSide::startAll();
    });
    return started;
}

} // namespace platform
