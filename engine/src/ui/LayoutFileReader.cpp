/*
 * Turns the JSON text of a layout file into a LayoutFile and checks it on the way.
 * readLayoutFile() fetches the text, and parseLayoutFile() parses it, reads the node tree
 * recursively through readNode() and then the animation data through readTimeline(). The helpers
 * report a problem by throwing JsonFormatError with the place in the file. parseLayoutFile()
 * catches it, logs one line and returns nullopt, so a half-read layout never reaches the caller.
 */
#include <algorithm>
#include <set>

#include "JsonFields.h"
#include "LayoutFile.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine::ui {
namespace {

// Also serves as the bound for tags, which may run from -1000000 to 1000000.
constexpr int kMaxFrame = 1000000;
constexpr int kMaxZ = 1000000;
// Far more than any screen needs, and shallow enough for the reader, the node builder and the drawing, which all
// recurse over the tree.
constexpr int kMaxNodeDepth = 128;

// ---- node tree ----

// A picture: a file name, or {"spriteFrame": name}.
std::optional<PictureRef> readPicture(const JsonFields& fields, const char* key)
{
    const Json* value = fields.member(key);
    if (!value) return std::nullopt;
    // An empty file name is let through here: for a button it means no picture, and the picture
    // track rejects it itself.
    if (value->is_string()) return PictureRef{value->get<std::string>(), TextureResType::LOCAL};
    if (value->is_object()) {
        const JsonFields frame(*value, fields.at(key));
        // A missing or empty sprite frame name does not return, but falls through to the failure
        // below.
        if (std::optional<std::string> name = frame.text("spriteFrame"); name && !name->empty())
            return PictureRef{*name, TextureResType::PLIST};
    }
    fields.fail(key, "must be a file name or {\"spriteFrame\": name}");
}

// The range check in integer() comes first, so the cast cannot wrap: 256 is an error, not 0.
std::optional<std::uint8_t> readByte(const JsonFields& fields, const char* key)
{
    if (std::optional<int> n = fields.integer(key, 0, 255)) return std::uint8_t(*n);
    return std::nullopt;
}

ButtonData readButton(const JsonFields& fields)
{
    ButtonData button;
    // An absent picture becomes a PictureRef with an empty name, which ButtonData treats as none.
    button.normal = readPicture(fields, "normal").value_or(PictureRef{});
    button.pressed = readPicture(fields, "pressed").value_or(PictureRef{});
    button.disabled = readPicture(fields, "disabled").value_or(PictureRef{});
    button.scale9 = fields.boolean("scale9").value_or(false);
    button.capInsets = fields.rect("capInsets").value_or(Rect::ZERO);
    button.title = fields.text("title");
    button.titleFont = fields.text("titleFont").value_or("");
    button.titleSize = fields.number("titleSize");
    button.titleColor = fields.color("titleColor");
    return button;
}

// Used for panels and for the panel part of scroll views, so both accept the same background and
// clipping keys. Clipping stays unset when absent, since the default depends on the kind.
PanelData readPanel(const JsonFields& fields)
{
    PanelData panel;
    panel.backgroundColor = fields.color("backgroundColor");
    panel.backgroundOpacity = readByte(fields, "backgroundOpacity").value_or(255);
    panel.clipping = fields.boolean("clipping");
    return panel;
}

std::optional<Size> readSize(const JsonFields& fields, const char* key)
{
    const std::optional<Vec2> size = fields.pair(key);
    if (!size) return std::nullopt;
    // Zero is a valid width or height; only negative values are refused.
    if (size->x < 0 || size->y < 0) fields.fail(key, "must not be negative");
    return Size(size->x, size->y);
}

ScrollData readScrollView(const JsonFields& fields)
{
    ScrollData scroll;
    scroll.panel = readPanel(fields);
    // An absent direction stays unset and leaves the view's default in place, while a misspelled
    // one is an error.
    if (std::optional<std::string> direction = fields.text("direction")) {
        using Direction = ScrollView::Direction;
        if (*direction == "none") scroll.direction = Direction::NONE;
        else if (*direction == "vertical") scroll.direction = Direction::VERTICAL;
        else if (*direction == "horizontal") scroll.direction = Direction::HORIZONTAL;
        else if (*direction == "both") scroll.direction = Direction::BOTH;
        else fields.fail("direction", "must be \"none\", \"vertical\", \"horizontal\" or \"both\"");
    }
    scroll.innerSize = readSize(fields, "innerSize");
    scroll.bounce = fields.boolean("bounce");
    return scroll;
}

// Picks the variant alternative that later tells what to build. Only the keys of the chosen kind
// are read, so a "title" on a panel is neither used nor checked. A node without a kind is a plain
// node.
decltype(NodeData::kind) readKind(const JsonFields& fields)
{
    const std::string kind = fields.text("kind").value_or("node");
    if (kind == "node") return PlainNodeData{};
    if (kind == "sprite") return SpriteData{readPicture(fields, "picture")};
    if (kind == "image")
        return ImageData{readPicture(fields, "picture"), fields.boolean("scale9").value_or(false),
                         fields.rect("capInsets").value_or(Rect::ZERO)};
    if (kind == "button") return readButton(fields);
    if (kind == "text")
        return TextData{fields.text("text").value_or(""), fields.text("font").value_or(""),
                        fields.number("fontSize").value_or(TextData{}.fontSize)};
    if (kind == "panel") return readPanel(fields);
    if (kind == "scrollView") return readScrollView(fields);
    // An unknown kind is not an error: the node stays in the tree as a plain one with its common
    // properties and children, and carries the written kind and its place for the log.
    return PlainNodeData{kind, fields.where()};
}

// `depth`: 1 for the root.
NodeData readNode(const Json& json, const std::string& where, int depth)
{
    // Checked before anything of the node is read, so the recursion is bounded: with the root at
    // depth 1, level 128 is still read and level 129 throws.
    if (depth > kMaxNodeDepth)
        throw JsonFormatError("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    const JsonFields fields(json, where);
    NodeData node;
    node.kind = readKind(fields);
    node.name = fields.text("name").value_or("");
    node.tag = fields.integer("tag", -kMaxFrame, kMaxFrame);
    node.position = fields.pair("position");
    node.anchor = fields.pair("anchor");
    node.size = readSize(fields, "size");
    node.scale = fields.pair("scale");
    node.rotation = fields.number("rotation");
    node.skew = fields.pair("skew");
    node.visible = fields.boolean("visible");
    node.opacity = readByte(fields, "opacity");
    node.color = fields.color("color");
    node.cascadeColor = fields.boolean("cascadeColor").value_or(true);
    node.cascadeOpacity = fields.boolean("cascadeOpacity").value_or(true);
    node.z = fields.integer("z", -kMaxZ, kMaxZ).value_or(0);
    // Children keep their order in the file. Each gets its own place, such as "root.children[2]",
    // which nested errors then extend.
    if (const Json* children = fields.list("children"))
        for (std::size_t i = 0; i < children->size(); ++i)
            node.children.push_back(readNode((*children)[i], fields.at("children", i), depth + 1));
    return node;
}

// ---- timeline ----

template <typename V, typename ReadValue>
Track<V> readTrack(const JsonFields& fields, const char* key, ReadValue readValue)
{
    // Reads one list of key frames; an absent list gives an empty track. On return the frames are
    // in strictly ascending order, which lastFrame() relies on.
    Track<V> track;
    const Json* frames = fields.list(key);
    if (!frames) return track;
    for (std::size_t i = 0; i < frames->size(); ++i) {
        const JsonFields frame((*frames)[i], fields.at(key, i));
        Keyframe<V> keyframe;
        const std::optional<int> index = frame.integer("frame", 0, kMaxFrame);
        if (!index) frame.fail("frame", "is required");
        keyframe.frame = *index;
        // The readValue functions dereference the optional they get without testing it, so a frame
        // without a value has to be stopped here.
        if (!frame.has("value")) frame.fail("value", "is required");
        keyframe.value = readValue(frame);
        keyframe.tween = frame.boolean("tween").value_or(true);
        if (std::optional<std::string> easing = frame.text("easing")) {
            const std::optional<TweenEasing> known = tweenEasingFromName(*easing);
            if (!known) frame.fail("easing", "unknown easing '" + *easing + "'");
            keyframe.easing = *known;
        }
        track.push_back(std::move(keyframe));
    }
    // The file may list frames in any order. Sorting also brings equal frames next to each other,
    // so comparing neighbours finds every duplicate: 30, 0, 30 becomes 0, 30, 30 and fails on
    // frame 30.
    std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    for (std::size_t i = 1; i < track.size(); ++i)
        if (track[i].frame == track[i - 1].frame)
            fields.fail(key, "two key frames on frame " + std::to_string(track[i].frame));
    return track;
}

template <typename V>
int lastFrame(const Track<V>& track)
{
    // The track is sorted, so its last element holds the highest frame; an empty track counts as 0
    // and never raises a maximum.
    return track.empty() ? 0 : track.back().frame;
}

Timeline readNodeTimeline(const Json& json, const std::string& where)
{
    const JsonFields fields(json, where);
    Timeline timeline;
    const std::optional<std::string> name = fields.text("name");
    const std::optional<int> tag = fields.integer("tag", -kMaxFrame, kMaxFrame);
    // The two has_value() results are equal when both keys are given or neither is, and both cases
    // are refused. An empty name is refused too, as it could not identify a node.
    if (name.has_value() == tag.has_value() || (name && name->empty()))
        throw JsonFormatError(where + ": needs either a 'name' or a 'tag'");
    // An absent tag is an empty optional and does not compare equal to the constant, so only a
    // written -1 fails. That value is reserved below for timelines that find their node by name.
    if (tag == Node::INVALID_TAG) fields.fail("tag", "-1 is no node's tag");
    timeline.nodeName = name.value_or("");
    timeline.nodeTag = tag.value_or(-1);

    timeline.position = readTrack<Vec2>(fields, "position", [](const JsonFields& f) { return *f.pair("value"); });
    timeline.scale = readTrack<Vec2>(fields, "scale", [](const JsonFields& f) { return *f.pair("value"); });
    timeline.rotation = readTrack<float>(fields, "rotation", [](const JsonFields& f) { return *f.number("value"); });
    // Opacity is kept as a float, so a fractional value such as 127.5 is valid in a track, unlike
    // a node's own opacity, which must be a whole number.
    timeline.opacity = readTrack<float>(fields, "opacity", [](const JsonFields& f) {
        const float opacity = *f.number("value");
        if (opacity < 0.0f || opacity > 255.0f) f.fail("value", "must lie in 0..255");
        return opacity;
    });
    timeline.visible = readTrack<bool>(fields, "visible", [](const JsonFields& f) { return *f.boolean("value"); });
    timeline.picture = readTrack<PictureRef>(fields, "picture", [](const JsonFields& f) {
        PictureRef picture = *readPicture(f, "value");
        // readPicture() accepts an empty file name, but a key frame has to name a picture to show.
        if (picture.name.empty()) f.fail("value", "must name a picture");
        return picture;
    });
    return timeline;
}

int lastFrame(const Timeline& timeline)
{
    return std::max({lastFrame(timeline.position), lastFrame(timeline.scale), lastFrame(timeline.rotation),
                     lastFrame(timeline.opacity), lastFrame(timeline.visible), lastFrame(timeline.picture)});
}

// Returns a valid object even without a timeline in the file: it then holds just the file name and
// no timelines or animations, so callers need not test for null.
std::shared_ptr<const ActionTimelineData> readTimeline(const Json* json, const std::string& filename)
{
    auto data = std::make_shared<ActionTimelineData>();
    data->file = filename;
    if (!json) return data;
    const JsonFields fields(*json, "timeline");

    data->frameRate = fields.number("frameRate").value_or(60.0f);
    if (!(data->frameRate > 0.0f)) fields.fail("frameRate", "must be positive");

    // Collects the highest frame used by a track or an animation's end. It is the default duration
    // and the least one allowed: with tracks up to 40 and an animation ending at 60, no duration
    // gives 60, 90 is kept and 50 fails.
    int last = 0;
    if (const Json* nodes = fields.list("nodes"))
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            data->timelines.push_back(readNodeTimeline((*nodes)[i], fields.at("nodes", i)));
            last = std::max(last, lastFrame(data->timelines.back()));
        }

    std::set<std::string> names;
    if (const Json* animations = fields.list("animations"))
        for (std::size_t i = 0; i < animations->size(); ++i) {
            const JsonFields animation((*animations)[i], fields.at("animations", i));
            AnimationInfo info;
            info.name = animation.text("name").value_or("");
            if (info.name.empty()) animation.fail("name", "is required");
            // insert() reports false in second when the name is already in the set, so names are
            // unique within the file.
            if (!names.insert(info.name).second) animation.fail("name", "two animations are named '" + info.name + "'");
            const std::optional<int> start = animation.integer("start", 0, kMaxFrame);
            const std::optional<int> end = animation.integer("end", 0, kMaxFrame);
            // Names the key that is missing; when both are, the message is about the start.
            if (!start || !end) animation.fail(start ? "end" : "start", "is required");
            // Start and end may be equal, which gives an animation of a single frame.
            if (*end < *start) animation.fail("end", "lies before the start");
            info.startIndex = *start;
            info.endIndex = *end;
            last = std::max(last, info.endIndex);
            data->animations.push_back(std::move(info));
        }

    const std::optional<int> duration = fields.integer("duration", 0, kMaxFrame);
    if (duration && *duration < last)
        fields.fail("duration", "frame " + std::to_string(last) + " lies past the duration");
    data->duration = duration.value_or(last);
    return data;
}

} // namespace

std::optional<LayoutFile> parseLayoutFile(const std::string& text, const std::string& filename)
{
    // With exceptions switched off, a syntax error yields a discarded value, which has to be
    // tested before the root is used.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        logLevel(LogLevel::Error, "Layout file '%s': not valid JSON", filename.c_str());
        return std::nullopt;
    }
    try {
        const JsonFields file(root, "the file");
        const Json* node = file.member("root");
        if (!node) file.fail("root", "is required");
        LayoutFile layout;
        layout.root = readNode(*node, "root", 1);
        // An absent timeline arrives as a null pointer and is fine, but one written as null is not
        // an object and fails the whole file.
        layout.timeline = readTimeline(file.member("timeline"), filename);
        return layout;
    } catch (const JsonFormatError& error) {
        logLevel(LogLevel::Error, "Layout file '%s': %s", filename.c_str(), error.what());
    } catch (const nlohmann::json::exception& error) {
        logLevel(LogLevel::Error, "Layout file '%s': %s", filename.c_str(), error.what());
    }
    return std::nullopt;
}

std::optional<LayoutFile> readLayoutFile(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    if (filename.empty() || !files->isFileExist(filename)) {
        logLevel(LogLevel::Error, "Layout file '%s': not found", filename.c_str());
        return std::nullopt;
    }
    // An existing but empty file is not valid JSON, so parseLayoutFile() logs and rejects it like
    // other malformed text.
    return parseLayoutFile(files->getStringFromFile(filename), filename);
}

} // namespace engine::ui
