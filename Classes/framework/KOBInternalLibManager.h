#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {
class Image;
}

// The game's way to the Java system-function services: storage directory, album and e-mail.
class KOBInternalLibManager {
public:
    static KOBInternalLibManager* getInstance();

    // The storage directory the Java side reports ("" when it gives none).
    std::string getSDCardPath();
    // Saves image as a JPEG (no alpha) into the album folder storage directory + "/" + album (made when missing),
    // named after the local time, calls callback (when set) with whether the picture was written, then asks the
    // Java side to make the file known to the gallery, also when the saving failed.
    void saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback, const std::string& album);
    // Asks the Java side to compose an e-mail with the file attached.
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);

    // The album picture name for a local time, "2024-03-05 14-07-09" (every file system takes it).
    static std::string albumPictureName(std::time_t when);
    // folder + "/" + the picture name + ".jpg"; when that file exists, the first free of " (2)", " (3)", ... is
    // added before ".jpg", so an earlier picture is never replaced.
    static std::string albumPicturePath(const std::string& folder, std::time_t when);

private:
    KOBInternalLibManager() = default;
};
