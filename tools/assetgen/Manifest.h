#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One line of assets-src/manifest.txt.
struct Entry {
    enum class Kind { Picture, Sheet, Sound, Font, Drawing };
    struct Frame {
        std::string name;
        int width = 0;
        int height = 0;
    };

    Kind kind = Kind::Picture;
    std::string path;      // relative to the pack; a sheet's path has no extension
    int width = 0;         // pictures
    int height = 0;
    bool round = false;    // an elliptic picture with transparent corners
    bool frame = false;    // only a border, transparent inside (a frame in front of what it holds)
    int openingWidth = 0;  // a transparent rectangle of this size at the picture's centre (0: none)
    int openingHeight = 0;
    std::vector<Frame> frames; // sheets
    std::string table;         // drawings: the text table, relative to assets-src
    int line = 0;
};

// Reads the manifest. Lines:
//   picture <path> <width>x<height> [round|frame] [opening=<width>x<height>]
//   sheet <path-without-extension> <frame>=<width>x<height> ...
//   sound <path>
//   font <path>
//   drawing <path> <table>   (a line drawing made from a text table, see Drawing.h)
// A path with spaces is written in double quotes. '#' starts a comment. A malformed line is an error naming it; `error` is set and the result is empty.
std::vector<Entry> parseManifest(const std::string& text, std::string* error);

} // namespace assetgen
