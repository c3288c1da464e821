/*
 * Drives the desktop Java side through static methods of three Java classes: one for control, one
 * for what was recorded, one for permission answers. Each call goes through a StaticCall, which
 * finds the class and method, and ends with finished(), which clears what Java threw. The small
 * call helpers add argument and result conversion, and the record readers rebuild structs from
 * flat arrays. Nothing is cached here, so each query asks Java again.
 */
#include "platform/JavaSide.h"

#include "engine/base/Log.h"
#include "platform/JniUtil.h"
#include "platform/JvmHost.h"

namespace platform {

namespace {
constexpr const char* kControl = "com/common/android/desktop/Control";
constexpr const char* kRecords = "com/common/android/desktop/Records";
constexpr const char* kAnswers = "com/common/android/desktop/PermissionAnswers";

// One call of a static method of the control classes; invalid (after one log line) when the JVM, the class or
// the method is missing.
class StaticCall {
public:
    // Looks up the class and method on the calling thread, which hostEnv() attaches when needed.
    // The public env is set last, so it doubles as the success flag that operator bool reads.
    StaticCall(const char* className, const char* method, const char* signature) : _method(method)
    {
        JNIEnv* env = hostEnv();
        if (!env) {
            engine::logLevel(engine::LogLevel::Error, "JavaSide::%s: the JVM is not running", method);
            return;
        }
        _class = LocalRef<jclass>(env, env->FindClass(className));
        if (_class) _id = env->GetStaticMethodID(_class.get(), method, signature);
        // One test covers both failures, since without a class the id stays null. Either lookup
        // leaves a Java exception pending, which has to be cleared before further JNI calls.
        if (!_id) {
            takeJavaException(env);
            engine::logLevel(engine::LogLevel::Error, "JavaSide: %s.%s%s not found", className, method, signature);
            return;
        }
        this->env = env;
    }

    explicit operator bool() const { return env != nullptr; }
    jclass cls() const { return _class.get(); }
    jmethodID id() const { return _id; }

    // True when the call returned normally; a Java exception is logged and cleared.
    bool finished() const
    {
        // Must follow each Java call before its result is used or another JNI function is called,
        // because a pending exception makes most of them illegal.
        auto error = takeJavaException(env);
        if (!error) return true;
        engine::logLevel(engine::LogLevel::Error, "JavaSide::%s: %s", _method, error->c_str());
        return false;
    }

    JNIEnv* env = nullptr;

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers here pass string
    // literals.
    const char* _method;
    LocalRef<jclass> _class;
    jmethodID _id = nullptr;
};

void callVoid(const char* className, const char* method, const char* signature)
{
    StaticCall call(className, method, signature);
    if (!call) return;
    call.env->CallStaticVoidMethod(call.cls(), call.id());
    call.finished();
}

// Gives 0 both when the call could not be made and when Java threw, so the record counts read as
// "no records" and the loops over them don't run.
int callInt(const char* className, const char* method, const char* signature)
{
    StaticCall call(className, method, signature);
    if (!call) return 0;
    jint value = call.env->CallStaticIntMethod(call.cls(), call.id());
    return call.finished() ? value : 0;
}

// A null array gives an empty list, and a null element becomes "", so positions in the list still
// match those in the array.
std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array)
{
    std::vector<std::string> out;
    if (!array) return out;
    jsize n = env->GetArrayLength(array);
    out.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        // Freed on each pass, so a long array doesn't pile up local references.
        LocalRef<jstring> item(env, static_cast<jstring>(env->GetObjectArrayElement(array, i)));
        out.push_back(toStdString(env, item.get()));
    }
    return out;
}

std::vector<std::string> callStrings(const char* className, const char* method)
{
    StaticCall call(className, method, "()[Ljava/lang/String;");
    if (!call) return {};
    LocalRef<jobjectArray> array(call.env,
                                 static_cast<jobjectArray>(call.env->CallStaticObjectMethod(call.cls(), call.id())));
    if (!call.finished()) return {};
    return toStrings(call.env, array.get());
}

// Calls a control method whose parameters are all strings; signature must name as many as texts
// holds. An empty optional is passed as a Java null, which differs from an empty string.
void callWithStrings(const char* method, const std::vector<std::optional<std::string>>& texts, const char* signature)
{
    StaticCall call(kControl, method, signature);
    if (!call) return;
    // Owns the references until after the call, since args holds only raw handles. Growth of the
    // vector moves the owners but leaves the handles as they are.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> args(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        strings.emplace_back(call.env, texts[i] ? newJavaString(call.env, *texts[i]) : nullptr);
        args[i].l = strings.back().get();
    }
    call.env->CallStaticVoidMethodA(call.cls(), call.id(), args.data());
    call.finished();
}

// The names by which start and startWithout tell the Java control class which service is meant.
const char* serviceName(JavaSide::Service service)
{
    switch (service) {
    case JavaSide::Service::SystemFunction: return "system";
    case JavaSide::Service::Analytics: return "analytics";
    case JavaSide::Service::MoreGames: return "moregames";
    case JavaSide::Service::Permission: return "permission";
    case JavaSide::Service::OlderSystemFunction: return "oldsystem";
    case JavaSide::Service::Bulletin: return "bulletin";
    case JavaSide::Service::AnalyticsKit: return "analyticskit";
    }
    // Reached only by a value outside the enum.
    return "";
}
} // namespace

bool JavaSide::startAll()
{
    StaticCall call(kControl, "startAll", "()V");
    if (!call) return false;
    call.env->CallStaticVoidMethod(call.cls(), call.id());
    return call.finished();
}

bool JavaSide::start(Service service)
{
    StaticCall call(kControl, "start", "(Ljava/lang/String;)Z");
    if (!call) return false;
    LocalRef<jstring> name(call.env, newJavaString(call.env, serviceName(service)));
    jboolean started = call.env->CallStaticBooleanMethod(call.cls(), call.id(), name.get());
    // finished() comes first so that an exception is cleared in any case; after one, the returned
    // flag is ignored.
    return call.finished() && started;
}

std::string JavaSide::startWithout(Service service)
{
    StaticCall call(kControl, "startWithout", "(Ljava/lang/String;)Ljava/lang/String;");
    if (!call) return "";
    LocalRef<jstring> name(call.env, newJavaString(call.env, serviceName(service)));
    LocalRef<jstring> missing(call.env,
                              static_cast<jstring>(call.env->CallStaticObjectMethod(call.cls(), call.id(), name.get())));
    if (!call.finished()) return "";
    return toStdString(call.env, missing.get());
}

void JavaSide::destroySystemFunction() { callVoid(kControl, "destroySystemFunction", "()V"); }

void JavaSide::reset() { callVoid(kControl, "reset", "()V"); }

void JavaSide::tick() { callVoid(kControl, "tick", "()V"); }

void JavaSide::setStorageDirectory(const std::optional<std::string>& path)
{
    callWithStrings("setStorageDirectory", {path}, "(Ljava/lang/String;)V");
}

void JavaSide::setPermissionPolicy(const PermissionPolicy& policy)
{
    StaticCall call(kAnswers, "setPolicy", "(IZI)V");
    if (!call) return;
    // The Java method takes the mode as a number: 0 at once, 1 after frames, 2 from a thread.
    jint mode = policy.mode == AnswerMode::AtOnce ? 0 : policy.mode == AnswerMode::AfterFrames ? 1 : 2;
    call.env->CallStaticVoidMethod(call.cls(), call.id(), mode, static_cast<jboolean>(policy.grant),
                                   static_cast<jint>(policy.frames));
    call.finished();
}

void JavaSide::joinAnswerThreads() { callVoid(kAnswers, "joinThreads", "()V"); }

void JavaSide::setMoreGamesPaths(const MoreGamesPaths& paths)
{
    // All four are Java strings, so a swapped order would pass the signature unnoticed.
    callWithStrings("setMoreGamesPaths", {paths.smallButton, paths.button, paths.firstAppIcon, paths.defaultAppIcon},
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
}

void JavaSide::setIconsPaths(const std::vector<std::string>& paths)
{
    StaticCall call(kControl, "setIconsPaths", "([Ljava/lang/String;)V");
    if (!call) return;
    LocalRef<jclass> stringClass(call.env, call.env->FindClass("java/lang/String"));
    LocalRef<jobjectArray> array(
        call.env, call.env->NewObjectArray(static_cast<jsize>(paths.size()), stringClass.get(), nullptr));
    // No array means an exception is probably pending; finished() logs and clears it, and the Java
    // setter is not called.
    if (!array) {
        call.finished();
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A path that cannot be converted leaves null in its slot, and the others keep their
        // places.
        LocalRef<jstring> item(call.env, newJavaString(call.env, paths[i]));
        call.env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), item.get());
    }
    call.env->CallStaticVoidMethod(call.cls(), call.id(), array.get());
    call.finished();
}

namespace {
void callWithFlag(const char* method, bool on)
{
    StaticCall call(kControl, method, "(Z)V");
    if (!call) return;
    call.env->CallStaticVoidMethod(call.cls(), call.id(), static_cast<jboolean>(on));
    call.finished();
}

// The strings of a record at index of a list read through <method>(int).
std::vector<std::string> callStringsAt(const char* method, int index)
{
    StaticCall call(kRecords, method, "(I)[Ljava/lang/String;");
    if (!call) return {};
    LocalRef<jobjectArray> array(call.env, static_cast<jobjectArray>(call.env->CallStaticObjectMethod(
                                               call.cls(), call.id(), static_cast<jint>(index))));
    if (!call.finished()) return {};
    return toStrings(call.env, array.get());
}
} // namespace

void JavaSide::setDebugMode(bool on) { callWithFlag("setDebugMode", on); }

void JavaSide::setFailingCalls(bool on) { callWithFlag("setFailingCalls", on); }

void JavaSide::notifyIconsDownloaded() { callVoid(kControl, "notifyIconsDownloaded", "()V"); }

std::vector<std::string> JavaSide::refreshedPaths() { return callStrings(kRecords, "refreshedPaths"); }

std::vector<JavaSide::Email> JavaSide::emails()
{
    // Three strings in a row make one email: subject, body, file. The bound i + 2 drops an
    // incomplete tail, so 7 strings give two emails and the last one is ignored.
    std::vector<std::string> flat = callStrings(kRecords, "emails");
    std::vector<Email> out;
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3) out.push_back({flat[i], flat[i + 1], flat[i + 2]});
    return out;
}

std::vector<JavaSide::UserProperty> JavaSide::userProperties()
{
    std::vector<std::string> flat = callStrings(kRecords, "userProperties");
    std::vector<UserProperty> out;
    // Key and value alternate; a key without a value at the end is dropped.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) out.push_back({flat[i], flat[i + 1]});
    return out;
}

int JavaSide::endedSessions() { return callInt(kRecords, "endedSessions", "()I"); }

int JavaSide::iconRefreshes() { return callInt(kRecords, "iconRefreshes", "()I"); }

// Asks for the count, then for each show's type and parameters by index. A failed type lookup or
// call ends the loop and returns the shows read so far, while failed parameters leave that show
// with an empty map.
std::vector<JavaSide::MoreGamesShow> JavaSide::moreGamesShows()
{
    std::vector<MoreGamesShow> out;
    int count = callInt(kRecords, "showCount", "()I");
    for (int i = 0; i < count; ++i) {
        MoreGamesShow show{0, {}};
        {
            // The inner block releases this call's class reference before callStringsAt makes a
            // call of its own.
            StaticCall call(kRecords, "showType", "(I)I");
            if (!call) return out;
            show.type = call.env->CallStaticIntMethod(call.cls(), call.id(), static_cast<jint>(i));
            if (!call.finished()) return out;
        }
        std::vector<std::string> flat = callStringsAt("showParameters", i);
        // Names and values alternate; for a repeated name the last value wins.
        for (std::size_t k = 0; k + 1 < flat.size(); k += 2) show.parameters[flat[k]] = flat[k + 1];
        out.push_back(std::move(show));
    }
    return out;
}

std::vector<JavaSide::PermissionRequest> JavaSide::permissionRequests()
{
    std::vector<PermissionRequest> out;
    StaticCall call(kRecords, "permissionRequests", "()[J");
    if (!call) return out;
    // The requests come as one long[] with code and mask alternating, so {7, 1, 8, 2} gives two
    // requests: code 7 with mask 1 and code 8 with mask 2.
    LocalRef<jlongArray> array(call.env, static_cast<jlongArray>(call.env->CallStaticObjectMethod(call.cls(), call.id())));
    if (!call.finished() || !array) return out;
    jsize n = call.env->GetArrayLength(array.get());
    std::vector<jlong> values(static_cast<std::size_t>(n));
    // Copies the numbers out, so there is no pinned Java array to release afterwards.
    call.env->GetLongArrayRegion(array.get(), 0, n, values.data());
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        out.push_back({static_cast<int>(values[i]), static_cast<std::int64_t>(values[i + 1])});
    return out;
}

std::vector<std::string> JavaSide::otherCalls() { return callStrings(kRecords, "otherCalls"); }

std::vector<JavaSide::AnalyticsKitEvent> JavaSide::analyticsKitEvents()
{
    std::vector<AnalyticsKitEvent> out;
    int count = callInt(kRecords, "analyticsKitEventCount", "()I");
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> flat = callStringsAt("analyticsKitEvent", i);
        // Operation, name and timed flag are required. A shorter record, which is also what a
        // failed call gives, ends the list with the events read so far.
        if (flat.size() < 3) return out;
        AnalyticsKitEvent event{flat[0], flat[1], {}, flat[2] == "true"};
        // Parameters start after the three fixed strings: with 7 strings the pairs are at 3 and 5.
        for (std::size_t k = 3; k + 1 < flat.size(); k += 2) event.parameters[flat[k]] = flat[k + 1];
        out.push_back(std::move(event));
    }
    return out;
}

} // namespace platform
