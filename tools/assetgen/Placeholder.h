#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A picture of `width` x `height` in a colour of its own with `label` written across it, premultiplied RGBA,
// rows from the top. Round pictures are ellipses with transparent corners; frames are a band along the edges,
// a sixth of the shorter side wide, transparent inside.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Makes the centred openingWidth x openingHeight rectangle of the picture transparent.
void cutOpening(Picture* picture, int openingWidth, int openingHeight);

// Draws through the engine (GL); false when there is no GL context. A frame keeps only a border band; an opening
// of openingWidth x openingHeight (when both are positive) is a transparent rectangle at the centre, label included.
bool paintPlaceholder(const std::string& label, int width, int height, bool round, bool frame, Picture* out,
                      int openingWidth = 0, int openingHeight = 0);

} // namespace assetgen
