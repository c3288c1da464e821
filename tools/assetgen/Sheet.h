#pragma once

#include <string>
#include <vector>

#include "Manifest.h"
#include "Placeholder.h"

namespace assetgen {

// Where each frame of a sheet lands, packed in shelves at most 1024 pixels wide.
struct SheetLayout {
    struct Slot {
        int x = 0;
        int y = 0; // from the top
    };
    int width = 0;
    int height = 0;
    std::vector<Slot> slots;
};

SheetLayout packFrames(const std::vector<Entry::Frame>& frames);

// Copies the frame pictures into one sheet picture at their slots.
Picture composeSheet(const SheetLayout& layout, const std::vector<Picture>& frames);

// The frame-list property list of the sheet (format 2), naming `textureFile` in its metadata.
std::string frameListPlist(const std::vector<Entry::Frame>& frames, const SheetLayout& layout,
                           const std::string& textureFile);

} // namespace assetgen
