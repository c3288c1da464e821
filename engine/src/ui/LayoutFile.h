#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"

namespace engine::ui {

// What each kind of node in a layout file adds to the common properties.
struct PlainNodeData {
    std::string unknownKind; // the kind written when it is none the reader knows
    std::string where;       // the node's place in the file, for the log line
};
struct SpriteData {
    std::optional<PictureRef> picture;
};
struct ImageData {
    std::optional<PictureRef> picture;
    bool scale9 = false;
    Rect capInsets;
};
struct ButtonData {
    PictureRef normal, pressed, disabled; // empty names: none
    bool scale9 = false;
    Rect capInsets;
    std::optional<std::string> title;
    std::string titleFont;
    std::optional<float> titleSize;
    std::optional<Color3B> titleColor;
};
struct TextData {
    std::string text;
    std::string font;
    float fontSize = 10.0f;
};
struct PanelData {
    std::optional<Color3B> backgroundColor;
    std::uint8_t backgroundOpacity = 255;
    std::optional<bool> clipping; // unset: the kind's default
};
struct ScrollData {
    PanelData panel;
    std::optional<ScrollView::Direction> direction;
    std::optional<Size> innerSize;
    std::optional<bool> bounce;
};

// One node of a layout file, as read: unset properties keep the kind's defaults.
struct NodeData {
    std::variant<PlainNodeData, SpriteData, ImageData, ButtonData, TextData, PanelData, ScrollData> kind;
    std::string name;
    std::optional<int> tag;
    std::optional<Vec2> position, anchor, scale, skew;
    std::optional<Size> size;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<std::uint8_t> opacity;
    std::optional<Color3B> color;
    bool cascadeColor = true;
    bool cascadeOpacity = true;
    int z = 0;
    std::vector<NodeData> children;
};

// A whole layout file: its node tree and its timeline (empty when the file has none).
struct LayoutFile {
    NodeData root;
    std::shared_ptr<const ActionTimelineData> timeline;
};

// Reads and checks a layout file found through FileUtils. Missing or malformed: nullopt and one log line
// naming the file and what is wrong.
std::optional<LayoutFile> readLayoutFile(const std::string& filename);

// The same for text already read; `filename` names the file in the log line.
std::optional<LayoutFile> parseLayoutFile(const std::string& text, const std::string& filename);

} // namespace engine::ui
