#pragma once

#include <string>

// The game's way to the Java system-function services: storage directory, album and e-mail.
class KOBInternalLibManager {
public:
    static KOBInternalLibManager* getInstance();

    // The storage directory the Java side reports ("" when it gives none).
    std::string getSDCardPath();
    // Asks the Java side to compose an e-mail with the file attached.
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);

private:
    KOBInternalLibManager() = default;
};
