#include "framework/SystemFunctionJNI.h"

#include "framework/JniLog.h"
#include "platform/JniUtil.h"

namespace {
// Registration looks these up in this order.
enum Method : std::size_t {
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

SystemFunctionJNI* s_instance = nullptr;
} // namespace

SystemFunctionJNI::SystemFunctionJNI() : JavaObjectBridge(kMethods) {}

SystemFunctionJNI* SystemFunctionJNI::getInstance()
{
    if (!s_instance) s_instance = new SystemFunctionJNI();
    return s_instance;
}

void SystemFunctionJNI::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

std::string SystemFunctionJNI::getSdCardPath()
{
    JNIEnv* env = envFor(kGetSdCardPath);
    if (!env) {
        jniLog("SystemFunctionJNI::getSdCardPath() failed!");
        return "";
    }
    platform::LocalRef<jstring> path(env,
                                     static_cast<jstring>(env->CallObjectMethod(object(), methodId(kGetSdCardPath))));
    if (!callSucceeded(env, "SystemFunctionJNI::getSdCardPath()")) return "";
    return platform::toStdString(env, path.get());
}

void SystemFunctionJNI::refreshDCIM(const std::string& path)
{
    jniLog("%s %s", __FILE_NAME__, __func__);
    JNIEnv* env = envFor(kRefreshDCIM);
    if (!env) {
        jniLog("SystemFunctionJNI::%s() failed!", __func__);
        return;
    }
    platform::LocalRef<jstring> jPath(env, platform::newJavaString(env, path));
    env->CallVoidMethod(object(), methodId(kRefreshDCIM), jPath.get());
    callSucceeded(env, "SystemFunctionJNI::refreshDCIM()");
}

void SystemFunctionJNI::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                            const std::string& filePath)
{
    JNIEnv* env = envFor(kSendEmailAndFilePic);
    if (!env) {
        jniLog("SystemFunctionManager::sendEmailAndFilePic() failed!");
        return;
    }
    platform::LocalRef<jstring> jSubject(env, platform::newJavaString(env, subject));
    platform::LocalRef<jstring> jBody(env, platform::newJavaString(env, body));
    platform::LocalRef<jstring> jFile(env, platform::newJavaString(env, filePath));
    env->CallVoidMethod(object(), methodId(kSendEmailAndFilePic), jSubject.get(), jBody.get(), jFile.get());
    callSucceeded(env, "SystemFunctionJNI::sendEmailAndFilePic()");
}
