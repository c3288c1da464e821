/*
 * Passes system requests on to the SystemFunctionManager singleton, turning null C strings into
 * empty ones on the way, and keeps no state between calls. Saving to the album is the one longer
 * path: find the storage directory, make the folder, pick a free file name, write the picture,
 * report the result, then refresh the gallery. Whichever step fails, a callback that is set still
 * gets false, and the gallery is left alone.
 */
#include "framework/VYSystemFunction.h"

#include <chrono>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "framework/FileUtility.h"
#include "framework/SystemFunctionManager.h"

namespace {
// Building a std::string from a null pointer is undefined behaviour, so C strings go through here
// before they are used.
std::string text(const char* value) { return value ? value : ""; }

SystemFunctionManager* manager() { return SystemFunctionManager::getInstance(); }

std::int64_t nowInMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

void VYSystemFunction::sendEmail(const char* subject, const char* body) { manager()->sendEmail(text(subject), text(body)); }

void VYSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* file)
{
    manager()->sendEmailAndFilePic(text(subject), text(body), text(file));
}

void VYSystemFunction::popAlertDialog(const char* message) { manager()->popAlertDialog(text(message)); }

bool VYSystemFunction::checkNetworkAvailable() { return manager()->checkNetworkAvailable(); }

bool VYSystemFunction::isTablet() { return manager()->isTabletAvailable(); }

std::string VYSystemFunction::albumPicturePath(const std::string& folder, std::int64_t milliseconds)
{
    std::error_code error;
    // Counts up until a name is free: with 1000.jpg and 1001.jpg present, a start at 1000 gives
    // 1002.jpg. This form of exists returns false on an error instead of throwing, which ends the
    // search with the current path. No file is created here, so the name is known to be free only
    // at the moment of the test.
    for (;; ++milliseconds) {
        std::string path = folder + "/" + std::to_string(milliseconds) + ".jpg";
        if (!std::filesystem::exists(path, error)) return path;
    }
}

void VYSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                                   const char* album)
{
    // Reports the result on each way out and keeps an empty std::function from being called. It
    // holds callback by reference, so it must not outlive this call.
    auto finish = [&callback](bool saved) {
        if (callback) callback(saved);
    };
    const std::string storage = getSDCardPath();
    if (storage.empty()) {
        engine::logLevel(engine::LogLevel::Error, "VYSystemFunction::saveToAlbum: no storage directory");
        return finish(false);
    }
    // A null album leaves just the storage directory and "/" as the folder.
    const std::string folder = storage + "/" + text(album);
    if (!FileUtility::createDirectory(folder.c_str())) {
        engine::logLevel(engine::LogLevel::Error, "VYSystemFunction::saveToAlbum: album folder %s could not be made",
                         folder.c_str());
        return finish(false);
    }
    const std::string path = albumPicturePath(folder, nowInMilliseconds());
    // The null test comes first, so a missing picture counts as a failed save and still reaches
    // the callback.
    const bool saved = image && image->saveToFile(path);
    if (!image) engine::logLevel(engine::LogLevel::Error, "VYSystemFunction::saveToAlbum: no picture to save");
    finish(saved);
    // Runs after the callback, so the refresh has not been requested yet when the callback is told
    // true.
    if (saved) refreshDCIM(path);
}

int VYSystemFunction::listAssetFiles(const char* path) { return manager()->listAssetFiles(text(path)); }

void VYSystemFunction::showMoreGame() { manager()->showMoreGame(); }

void VYSystemFunction::showPrivacy() {}

void VYSystemFunction::showBulletin(BulletinMode)
{
    engine::log("%s", "virtual void VYSystemFunction::showBulletin(BulletinMode)");
    manager()->doBulletin();
}

void VYSystemFunction::makeToast(const char*) {}

void VYSystemFunction::refreshDCIM(const std::string& path)
{
    engine::log("%s", "virtual void VYSystemFunction::refreshDCIM(const string&)");
    manager()->refreshDCIM(path);
}

void VYSystemFunction::rateUs() { manager()->rateUs(); }

void VYSystemFunction::rating() { manager()->rating(); }

void VYSystemFunction::go2MarketDetail(const char* detail) { manager()->go2MarketDetail(text(detail)); }

void VYSystemFunction::contactUs() { manager()->contactUs(); }

float VYSystemFunction::densityScale() { return manager()->densityScale(); }

std::string VYSystemFunction::getSDCardPath() { return manager()->getSdCardPath(); }
