#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Image;
}

// How the bulletin pop-up is asked for; the bridge shows it the same way for every mode.
enum class BulletinMode { Default = 0 };

// Facade of the older system-function bridge: one virtual operation per service, forwarding to
// SystemFunctionManager, plus saving a picture to the photo album. A null text is taken as "".
class VYSystemFunction {
public:
    virtual ~VYSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* file);
    virtual void popAlertDialog(const char* message);
    // False while the Java side is not bound.
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Saves image as a JPEG (no alpha) into storage directory + "/" + album, named "<milliseconds>.jpg" (a later
    // millisecond when that name is taken), calls callback (when set) with whether it was written, and after a
    // successful save has the gallery refreshed. Without a storage directory or an album folder nothing is
    // written and the callback gets false.
    virtual void saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback, const char* album);
    virtual int listAssetFiles(const char* path);
    virtual void showMoreGame();
    // Nothing here: the privacy page is not reached through this bridge.
    virtual void showPrivacy();
    // The mode is not told apart.
    virtual void showBulletin(BulletinMode mode);
    // Nothing here: toasts are not shown through this bridge.
    virtual void makeToast(const char* text);
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void rating();
    virtual void go2MarketDetail(const char* text);
    virtual void contactUs();
    virtual float densityScale();

    std::string getSDCardPath();

    // folder + "/" + "<milliseconds>.jpg" for the first of milliseconds, milliseconds + 1, ... whose file does not
    // exist.
    static std::string albumPicturePath(const std::string& folder, std::int64_t milliseconds);
};
