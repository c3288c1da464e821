/*
 * Places frame sizes in one sheet, copies the frame pictures into it and writes the property list
 * that says where each one is. The three functions are joined by index: slot i, picture i and
 * frame i must be the same frame. The layout from packFrames therefore goes to composeSheet and
 * frameListPlist with the same frames in the same order.
 */
#include "Sheet.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Value.h"
#include "engine/math/GeometryText.h"
#include "engine/platform/Plist.h"

namespace assetgen {

namespace {
constexpr int kMaxWidth = 1024;
constexpr int kPadding = 2;
} // namespace

SheetLayout packFrames(const std::vector<Entry::Frame>& frames)
{
    SheetLayout layout;
    int x = 0, y = 0, shelf = 0;
    for (const Entry::Frame& frame : frames) {
        // Widths 600 and 500: x is 602 after the first, and 602 + 500 is over 1024, so the second
        // opens a new shelf. Without x > 0, a frame wider than the limit would leave an empty
        // strip of padding above itself.
        if (x > 0 && x + frame.width > kMaxWidth) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        layout.slots.push_back({x, y});
        x += frame.width + kPadding;
        shelf = std::max(shelf, frame.height);
        // x already counts the padding after this frame, which the sheet's right edge does not
        // need.
        layout.width = std::max(layout.width, x - kPadding);
    }
    layout.height = y + shelf;
    return layout;
}

Picture composeSheet(const SheetLayout& layout, const std::vector<Picture>& frames)
{
    Picture sheet;
    sheet.width = layout.width;
    sheet.height = layout.height;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Picture& frame = frames[i];
        for (int row = 0; row < frame.height; ++row) {
            // Copied row by row, since a sheet row is usually longer than a frame row. The pixel
            // index is row * width + x, times 4 bytes.
            std::memcpy(&sheet.rgba[(static_cast<std::size_t>(layout.slots[i].y + row) * sheet.width + layout.slots[i].x) * 4],
                        &frame.rgba[static_cast<std::size_t>(row) * frame.width * 4],
                        static_cast<std::size_t>(frame.width) * 4);
        }
    }
    return sheet;
}

std::string frameListPlist(const std::vector<Entry::Frame>& frames, const SheetLayout& layout,
                           const std::string& textureFile)
{
    using engine::Value;
    engine::ValueMap frameMap;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Entry::Frame& f = frames[i];
        const engine::Rect rect(static_cast<float>(layout.slots[i].x), static_cast<float>(layout.slots[i].y),
                                static_cast<float>(f.width), static_cast<float>(f.height));
        const engine::Size size(static_cast<float>(f.width), static_cast<float>(f.height));
        // Keyed by name, so of two frames with the same name the later one stays.
        frameMap[f.name] = Value(engine::ValueMap{
            {"frame", Value(engine::StringFromRect(rect))},
            {"offset", Value(engine::StringFromPoint(engine::Vec2::ZERO))},
            {"rotated", Value(false)},
            {"sourceColorRect", Value(engine::StringFromRect(engine::Rect(engine::Vec2::ZERO, size)))},
            {"sourceSize", Value(engine::StringFromSize(size))},
        });
    }
    engine::ValueMap metadata{
        {"format", Value(2)},
        {"textureFileName", Value(textureFile)},
        {"size", Value(engine::StringFromSize(engine::Size(static_cast<float>(layout.width),
                                                           static_cast<float>(layout.height))))},
    };
    return engine::plist::serialize(Value(engine::ValueMap{{"frames", Value(frameMap)}, {"metadata", Value(metadata)}}));
}

} // namespace assetgen
