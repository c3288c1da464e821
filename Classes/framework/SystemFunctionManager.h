#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

#include "framework/JavaObjectBridge.h"

// Native half of the older system-function bridge: the bound Java object (com.common.android.jni.VYSystemFunction)
// and its seventeen methods. While it is not bound every operation logs "SystemFunctionManager::<op>() failed!"
// and gives its neutral result: "", false, 0. A Java exception is cleared, logged, and gives the neutral result.
class SystemFunctionManager : public JavaObjectBridge {
public:
    static SystemFunctionManager* getInstance();
    // The destroy entry: the Java object is let go of; the bridge answers as unbound until the next init.
    static void destroy();

    // Binds the object; false, with a line naming the first method missing, leaves the bridge unbound.
    bool init(JNIEnv* env, jobject object);

    void sendEmail(const std::string& subject, const std::string& body);
    void popAlertDialog(const std::string& message);
    void makeToast(const std::string& text);
    void showMoreGame();
    void rating();
    void go2MarketDetail(const std::string& text);
    void contactUs();
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body, const std::string& asset);
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& file);
    // "" also when the Java side answers null.
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void rateUs();
    void doBulletin();
    void refreshDCIM(const std::string& path);
    int listAssetFiles(const std::string& path);

private:
    SystemFunctionManager();
    ~SystemFunctionManager() = default;

    // Calls the method with the texts as Java strings through invoke(env, object, method, args); the result, or
    // fallback when the call cannot be made or throws.
    template <class Result, class Invoke>
    Result callJava(std::size_t method, const char* operation, Result fallback,
                    std::initializer_list<std::string> texts, Invoke invoke);
    void callVoid(std::size_t method, const char* operation, std::initializer_list<std::string> texts = {});
};
