#pragma once

#include <string>

#include "framework/JavaObjectBridge.h"

// Bridge to the Java system-function class (storage directory, gallery refresh, e-mail).
class SystemFunctionJNI : public JavaObjectBridge {
public:
    static SystemFunctionJNI* getInstance();

    // The Java getSdCardPath; "" with "SystemFunctionJNI::getSdCardPath() failed!" when it cannot be called,
    // "" without a line when the Java side answers null.
    std::string getSdCardPath();
    // Makes a new file known to the gallery.
    void refreshDCIM(const std::string& path);
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);

private:
    SystemFunctionJNI();
    ~SystemFunctionJNI() = default;
};
