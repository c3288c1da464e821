#include "framework/KOBInternalLibManager.h"

#include "framework/SystemFunctionJNI.h"

KOBInternalLibManager* KOBInternalLibManager::getInstance()
{
    static KOBInternalLibManager* instance = new KOBInternalLibManager();
    return instance;
}

std::string KOBInternalLibManager::getSDCardPath()
{
    return SystemFunctionJNI::getInstance()->getSdCardPath();
}

void KOBInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath)
{
    SystemFunctionJNI::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}
