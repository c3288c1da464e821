/*
 * Calls three methods of the bound Java object: for the storage path, the gallery refresh and an
 * e-mail with a file. Each operation takes the env, object and method id from callFor, gives up
 * with a log line when env is null, makes the Java call and ends with callSucceeded. Strings cross
 * the boundary as local references that the method releases when it returns.
 */
#include "framework/SystemFunctionJNI.h"

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t {
    // Values count from 0 and must match the rows of kMethods: kGetSdCardPath is 4, and
    // getSdCardPath is the fifth row. A row inserted in just one of the two lists would make the
    // later values pick the wrong method.
    kPopAlertDialog,
    kMakeToast,
    kRefreshDCIM,
    kListAssetFiles,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTablet,
    kDensityScale,
    kRateUs,
    kSendMailByIntent,
    kSendEmailAndFilePic,
    kEndSession,
    kIsRate,
    kIsNetworkIsReady,
    kShowNetworkAlertDialog,
    kShowLoadingView,
    kCloseLoadingView,
};

const std::vector<JavaObjectBridge::JavaMethod> kMethods = {
    {"popAlertDialog", "(Ljava/lang/String;)V"},
    {"makeToast", "(Ljava/lang/String;)V"},
    {"refreshDCIM", "(Ljava/lang/String;)V"},
    {"listAssetFiles", "(Ljava/lang/String;)I"},
    {"getSdCardPath", "()Ljava/lang/String;"},
    {"checkNetworkAvailable", "()Z"},
    {"isTablet", "()Z"},
    {"densityScale", "()F"},
    {"rateUs", "()V"},
    {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"endSession", "()V"},
    {"isRate", "()Z"},
    {"isNetworkIsReady", "()Z"},
    {"showNetworkAlertDialog", "()V"},
    {"showLoadingView", "()V"},
    {"closeLoadingView", "()V"},
};
} // namespace

SystemFunctionJNI::SystemFunctionJNI() : JavaObjectBridge(kMethods) {}

SystemFunctionJNI* SystemFunctionJNI::getInstance()
{
    static SystemFunctionJNI* const instance = new SystemFunctionJNI();
    return instance;
}

std::string SystemFunctionJNI::getSdCardPath()
{
    const Call call = callFor(kGetSdCardPath);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("SystemFunctionJNI::getSdCardPath() failed!");
        return "";
    }
    // Held in a LocalRef before the exception check, so that both returns below release it.
    platform::LocalRef<jstring> path(env,
                                     static_cast<jstring>(env->CallObjectMethod(call.object, call.method)));
    // The result of a call that threw must not be used, so the check comes before the conversion.
    if (!callSucceeded(env, "SystemFunctionJNI::getSdCardPath()")) return "";
    return platform::toStdString(env, path.get());
}

void SystemFunctionJNI::refreshDCIM(const std::string& path)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    const Call call = callFor(kRefreshDCIM);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("SystemFunctionJNI::%s() failed!", __func__);
        return;
    }
    // The Java string has to live through the call; the LocalRef deletes it when the method ends.
    platform::LocalRef<jstring> jPath(env, platform::newJavaString(env, path));
    env->CallVoidMethod(call.object, call.method, jPath.get());
    callSucceeded(env, "SystemFunctionJNI::refreshDCIM()");
}

void SystemFunctionJNI::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                            const std::string& filePath)
{
    const Call call = callFor(kSendEmailAndFilePic);
    JNIEnv* env = call.env;
    if (!env) {
        jniLog("SystemFunctionManager::sendEmailAndFilePic() failed!");
        return;
    }
    // The three strings follow the order of the signature's parameters. They share one type, so
    // JNI would not notice a swap.
    platform::LocalRef<jstring> jSubject(env, platform::newJavaString(env, subject));
    platform::LocalRef<jstring> jBody(env, platform::newJavaString(env, body));
    platform::LocalRef<jstring> jFile(env, platform::newJavaString(env, filePath));
    env->CallVoidMethod(call.object, call.method, jSubject.get(), jBody.get(), jFile.get());
    callSucceeded(env, "SystemFunctionJNI::sendEmailAndFilePic()");
}
