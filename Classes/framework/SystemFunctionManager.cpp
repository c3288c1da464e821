/*
 * Runs operations on the bound Java object through one shared path, callJava. A public method
 * names its slot, a label for the log, its texts and a fallback; callJava fetches the method id,
 * turns the texts into Java strings, runs the given lambda and checks for an exception. Methods
 * without a result go through callVoid, which wraps the same path. init has to succeed before the
 * operations reach Java, and destroy takes them back to their fallbacks.
 */
#include "framework/SystemFunctionManager.h"

#include <vector>

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

namespace {
// Binding looks these up in this order; rating and rateUs share the Java "rating".
enum Method : std::size_t {
    // Each value is the row of the same position in kMethods, so both lists change together.
    // kRating is 5 and kRateUs is 13, and both rows name "rating" with "()V".
    kSendMailByIntent,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    kRateUs,
    kBulletin,
    kRefreshDCIM,
    kListAssetFiles,
};

// JNI signatures used by several rows: one string parameter here, three below, both returning
// void.
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"popAlertDialog", kText},
    {"makeToast", kText},
    {"showMoreGame", "()V"},
    {"go2MarketDetail", kText},
    {"rating", "()V"},
    {"contactUs", "()V"},
    {"sendEmailAndAssetPic", kThreeTexts},
    {"sendEmailAndFilePic", kThreeTexts},
    {"getSdCardPath", "()Ljava/lang/String;"},
    {"checkNetworkAvailable", "()Z"},
    {"isTabletAvailable", "()Z"},
    {"densityScale", "()F"},
    {"rating", "()V"},
    {"bulletin", "()V"},
    {"refreshDCIM", kText},
    {"listAssetFiles", "(Ljava/lang/String;)I"},
};

// The texts of one call as Java strings, deleted with it.
class JavaTexts {
public:
    JavaTexts(JNIEnv* env, std::initializer_list<std::string> texts)
    {
        // Each text gives one jvalue in the same position, so the order of the list is the order
        // of the Java parameters.
        for (const std::string& text : texts) {
            m_strings.emplace_back(env, platform::newJavaString(env, text));
            jvalue value;
            value.l = m_strings.back().get();
            m_values.push_back(value);
        }
    }
    // For an empty list there is nothing to read behind this pointer; that suits the methods whose
    // signature starts with "()".
    const jvalue* values() const { return m_values.data(); }

private:
    // Owns the references. m_values holds bare copies of the same handles, which are valid just as
    // long as these are.
    std::vector<platform::LocalRef<jstring>> m_strings;
    std::vector<jvalue> m_values;
};
} // namespace

SystemFunctionManager::SystemFunctionManager() : JavaObjectBridge(kMethods) {}

SystemFunctionManager* SystemFunctionManager::getInstance()
{
    static SystemFunctionManager* const instance = new SystemFunctionManager();
    return instance;
}

// Goes through getInstance, so a destroy before any init creates the instance and then unregisters
// it.
void SystemFunctionManager::destroy() { getInstance()->unregisterObject(); }

bool SystemFunctionManager::init(JNIEnv* env, jobject object)
{
    jniLog("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    if (registerObject(env, object)) return true;
    // Leaves a failed init in the same unbound state as destroy, so later operations give their
    // fallbacks.
    unregisterObject();
    return false;
}

// Result is deduced from fallback and from nothing else, so the type of that argument decides what
// the call returns. The lambda picks the JNI call that fits the Java return type.
template <class Result, class Invoke>
Result SystemFunctionManager::callJava(std::size_t method, const char* operation, Result fallback,
                                       std::initializer_list<std::string> texts, Invoke invoke)
{
    // Used in both log cases: "rateUs" becomes "SystemFunctionManager::rateUs()", and an unbound
    // call logs that followed by " failed!".
    const std::string name = std::string("SystemFunctionManager::") + operation + "()";
    const Call call = callFor(method);
    if (!call) {
        jniLog("%s failed!", name.c_str());
        return fallback;
    }
    // Lives until callJava returns, so the Java strings outlast the call that uses them.
    JavaTexts args(call.env, texts);
    Result result = invoke(call.env, call.object, call.method, args.values());
    // The exception check has to follow the call directly; what a throwing call returned is
    // dropped for fallback.
    return callSucceeded(call.env, name.c_str()) ? result : fallback;
}

void SystemFunctionManager::callVoid(std::size_t method, const char* operation,
                                     std::initializer_list<std::string> texts)
{
    // callJava stores a result, which void cannot be, so the lambda returns a bool that is
    // discarded here. Callers of callVoid therefore learn of a failure from the log alone.
    callJava(method, operation, false, texts, [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
        env->CallVoidMethodA(object, id, args);
        return true;
    });
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& body)
{
    // The label is the native name, while the slot leads to the Java sendMailByIntent. A failure
    // is thus logged as sendEmail.
    callVoid(kSendMailByIntent, "sendEmail", {subject, body});
}

void SystemFunctionManager::popAlertDialog(const std::string& message)
{
    callVoid(kPopAlertDialog, "popAlertDialog", {message});
}

void SystemFunctionManager::makeToast(const std::string& text) { callVoid(kMakeToast, "makeToast", {text}); }

void SystemFunctionManager::showMoreGame() { callVoid(kShowMoreGame, "showMoreGame"); }

void SystemFunctionManager::rating() { callVoid(kRating, "rating"); }

void SystemFunctionManager::go2MarketDetail(const std::string& text)
{
    callVoid(kGo2MarketDetail, "Go2MarketDetail", {text});
}

void SystemFunctionManager::contactUs() { callVoid(kContactUs, "ContactUs"); }

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                                 const std::string& asset)
{
    callVoid(kSendEmailAndAssetPic, "sendEmailAndAssetPic", {subject, body, asset});
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& file)
{
    callVoid(kSendEmailAndFilePic, "sendEmailAndFilePic", {subject, body, file});
}

std::string SystemFunctionManager::getSdCardPath()
{
    // The fallback is std::string() and not "", because a literal would make Result a const char*.
    // The lambda copies the characters out before the LocalRef releases the Java string.
    return callJava(kGetSdCardPath, "getSdCardPath", std::string(), {},
                    [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
                        platform::LocalRef<jstring> path(
                            env, static_cast<jstring>(env->CallObjectMethodA(object, id, args)));
                        return platform::toStdString(env, path.get());
                    });
}

bool SystemFunctionManager::checkNetworkAvailable()
{
    // False stands for a Java answer of false as well as for an unbound object or an exception;
    // the log tells them apart.
    return callJava(kCheckNetworkAvailable, "checkNetworkAvailable", false, {},
                    [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
                        return env->CallBooleanMethodA(object, id, args) != JNI_FALSE;
                    });
}

bool SystemFunctionManager::isTabletAvailable()
{
    return callJava(kIsTabletAvailable, "isTabletAvailable", false, {},
                    [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
                        return env->CallBooleanMethodA(object, id, args) != JNI_FALSE;
                    });
}

float SystemFunctionManager::densityScale()
{
    // A result of 0 can mean that the call failed, so a caller that divides by the scale has to
    // check for it.
    return callJava(kDensityScale, "densityScale", 0.0f, {},
                    [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
                        return static_cast<float>(env->CallFloatMethodA(object, id, args));
                    });
}

// Has its own slot, but reaches the same Java method as rating(); the label keeps the two apart in
// the log.
void SystemFunctionManager::rateUs() { callVoid(kRateUs, "rateUs"); }

void SystemFunctionManager::doBulletin()
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    callVoid(kBulletin, "doBulletin");
}

void SystemFunctionManager::refreshDCIM(const std::string& path)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    callVoid(kRefreshDCIM, "refreshDCIM", {path});
}

int SystemFunctionManager::listAssetFiles(const std::string& path)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    // The literal 0 makes Result an int. As with the other fallbacks, 0 may be the Java answer or
    // a failed call.
    return callJava(kListAssetFiles, "listAssetFiles", 0, {path},
                    [](JNIEnv* env, jobject object, jmethodID id, const jvalue* args) {
                        return static_cast<int>(env->CallIntMethodA(object, id, args));
                    });
}
