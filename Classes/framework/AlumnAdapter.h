#pragma once

#include <functional>

namespace engine {
class Image;
class Sprite;
} // namespace engine

// The album and favourites service of this library's older generation. On this platform every operation is a
// placeholder: the game saves to the album through the platform bridges instead. A completion function is
// still called, with false, so a caller waiting on it is never left hanging.
class AlumnAdapter {
public:
    using Completion = std::function<void(bool)>;

    static void saveToAlumn(engine::Image* image, const Completion& done);
    static void finished(bool) {}
    static void saveFavFinished(bool) {}
    static void deleteFavImage(int) {}
    static void saveFavData() {}
    static void saveToFav(engine::Image* image, const Completion& done);
    static void saveToFav(const char* name, engine::Image* image, const Completion& done);
    // No favourites: no paths, names or pictures, a count of 0.
    static const char* getFavImagePathByID(int) { return nullptr; }
    static const char* getFavDataPathByID(int) { return nullptr; }
    static const char* getFavNameByID(int) { return nullptr; }
    static const char* getFavIconNameByID(int) { return nullptr; }
    static engine::Sprite* getFavIconByID(int) { return nullptr; }
    static engine::Image* getFavImageByID(int) { return nullptr; }
    static int getFavCount() { return 0; }
};
