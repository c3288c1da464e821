#pragma once

#include <string>

// Where the game keeps its own pictures.
class KOBFileUtility {
public:
    // The app's storage directory as the Java side reports it, without a trailing '/'. While the Java side gives
    // none, the engine's writable path (without its trailing '/') stands in, so that files never land at the
    // file-system root; that is logged once each time the stand-in comes into use.
    static std::string getStoragePath();
};
