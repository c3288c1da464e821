/*
 * Turns the JSON text of a description file into armatures, animations and sheet paths, checking
 * the values as it goes. readArmatureFile fetches the text, parseArmatureFile parses it, and
 * readRoot descends through bones, movements and keyframes, handing down a location string that
 * starts each error message. The helpers report a problem by throwing FormatError, which
 * parseArmatureFile turns into a log line and nullopt, so a caller gets a complete result or none.
 * Bones are read and checked before movements, because keyframes are validated against them.
 */
#include "ArmatureFileReader.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kDefaultFrameRate = 60.0f;

// A problem with the file, described by where it is ("armatures[0].bones[2].parent") and what is wrong.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

// The pointer aims into the parsed document and is good only while that lives. A key whose value
// is JSON null is still found, so it fails the callers' type checks instead of counting as absent.
const Json* member(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string requireString(const Json& object, const char* key, const std::string& where)
{
    const Json* value = member(object, key);
    // The type test has to come before get_ref, which throws the library's own error, without a
    // location, on a value that is not a string.
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        fail(where, std::string("'") + key + "' must be a non-empty text");
    return value->get<std::string>();
}

// A missing key and an empty text give the same result, so callers test for empty to see whether
// something was set.
std::string optionalString(const Json& object, const char* key, const std::string& where)
{
    const Json* value = member(object, key);
    if (!value) return "";
    if (!value->is_string()) fail(where, std::string("'") + key + "' must be a text");
    return value->get<std::string>();
}

float optionalNumber(const Json& object, const char* key, float fallback, const std::string& where)
{
    const Json* value = member(object, key);
    if (!value) return fallback;
    // Whole numbers pass too, so 1 and 1.0 read alike.
    if (!value->is_number()) fail(where, std::string("'") + key + "' must be a number");
    return value->get<float>();
}

std::optional<int> optionalInt(const Json& object, const char* key, const std::string& where)
{
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    // Goes by how the number is written: 2 is accepted, while 2.0 is a floating-point value to the
    // parser and is refused.
    if (!value->is_number_integer()) fail(where, std::string("'") + key + "' must be a whole number");
    const long long n = value->get<long long>();
    // The bounds keep later sums small: a bone's z of 1000000 plus a keyframe's z of 1000000 is
    // still far inside int.
    if (n < -1000000 || n > 1000000) fail(where, std::string("'") + key + "' is out of range");
    return static_cast<int>(n);
}

bool optionalBool(const Json& object, const char* key, bool fallback, const std::string& where)
{
    const Json* value = member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(where, std::string("'") + key + "' must be true or false");
    return value->get<bool>();
}

const Json& requireArray(const Json& object, const char* key, const std::string& where)
{
    const Json* value = member(object, key);
    if (!value || !value->is_array()) fail(where, std::string("'") + key + "' must be a list");
    return *value;
}

void requireObject(const Json& value, const std::string& where)
{
    if (!value.is_object()) fail(where, "must be an object");
}

// x, y, scaleX, scaleY, rotation (degrees clockwise), skewX, skewY (degrees, as BaseData).
BaseData readTransform(const Json& object, const std::string& where)
{
    BaseData data;
    data.x = optionalNumber(object, "x", 0.0f, where);
    data.y = optionalNumber(object, "y", 0.0f, where);
    data.scaleX = optionalNumber(object, "scaleX", 1.0f, where);
    data.scaleY = optionalNumber(object, "scaleY", 1.0f, where);
    data.skewX = degreesToRadians(optionalNumber(object, "skewX", 0.0f, where));
    data.skewY = degreesToRadians(optionalNumber(object, "skewY", 0.0f, where));
    // Comes after both skews are assigned, since it changes them and the assignments would
    // overwrite it. In degrees, skewX 10 and skewY 0 with rotation 30 end as 40 and -30.
    data.addRotation(optionalNumber(object, "rotation", 0.0f, where));
    return data;
}

// A path starting with a slash is kept as it is. No separator is inserted for the others, so the
// folder has to bring its own.
std::string joinPath(const std::string& folder, const std::string& path)
{
    return !path.empty() && path.front() == '/' ? path : folder + path;
}

// The rest pose sits in the bone object itself, beside its name. The parent is stored only as text
// here, because it may be listed later in the file; checkHierarchy resolves it once the whole list
// is read.
BoneData readBone(const Json& json, const std::string& where)
{
    requireObject(json, where);
    BoneData bone;
    bone.name = requireString(json, "name", where);
    bone.parentName = optionalString(json, "parent", where);
    bone.zOrder = optionalInt(json, "z", where).value_or(0);
    bone.rest = readTransform(json, where);
    if (const Json* displays = member(json, "displays")) {
        if (!displays->is_array()) fail(where, "'displays' must be a list");
        for (std::size_t i = 0; i < displays->size(); ++i) {
            const Json& d = (*displays)[i];
            const std::string at = where + ".displays[" + std::to_string(i) + "]";
            requireObject(d, at);
            bone.displays.push_back({requireString(d, "name", at), readTransform(d, at)});
        }
    }
    return bone;
}

// Names are unique, parents are bones, and no bone is its own ancestor: each bone is walked over once.
void checkHierarchy(const ArmatureData& armature, const std::string& where)
{
    const std::vector<BoneData>& bones = armature.bones;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The keys are views of the bones' own name strings, so the bone list must not change while
    // this map is in use.
    std::unordered_map<std::string_view, std::size_t> byName;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (!byName.emplace(bones[i].name, i).second) fail(where, "two bones are named '" + bones[i].name + "'");
    // Holds each bone's parent as an index, with kNone for a root, so that the walks below need no
    // name lookups.
    std::vector<std::size_t> parents(bones.size(), kNone);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].parentName.empty()) continue;
        const auto parent = byName.find(bones[i].parentName);
        if (parent == byName.end())
            fail(where, "the parent '" + bones[i].parentName + "' of bone '" + bones[i].name + "' is not a bone");
        parents[i] = parent->second;
    }
    // A walk up from each bone not seen yet stops at a root or at a bone already known to reach one; meeting a
    // bone of the walk under way is a cycle.
    enum class Seen : std::uint8_t { No, OnThisWalk, ReachesARoot };
    std::vector<Seen> seen(bones.size(), Seen::No);
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::size_t up = i;
        // If bone 0 has parent 1, 1 has parent 2 and 2 is a root, the walk from 0 marks all three
        // and ends at kNone; the walks from 1 and 2 then stop at once. If 1 has parent 0 instead,
        // the walk returns to 0, still marked OnThisWalk, and the check below fails.
        for (; up != kNone && seen[up] == Seen::No; up = parents[up]) {
            seen[up] = Seen::OnThisWalk;
            walk.push_back(up);
        }
        if (up != kNone && seen[up] == Seen::OnThisWalk)
            fail(where, "bone '" + bones[up].name + "' is its own ancestor");
        // Done only after the cycle test, which relies on the OnThisWalk marks. Later walks stop
        // at these bones, so the total work grows with the number of bones and not with the depth
        // of the chains.
        for (std::size_t bone : walk) seen[bone] = Seen::ReachesARoot;
        walk.clear();
    }
}

FrameData readFrame(const Json& json, const BoneData& bone, const std::string& where)
{
    requireObject(json, where);
    FrameData frame;
    const std::optional<int> index = optionalInt(json, "frame", where);
    // The key is required, yet read as optional, so that a missing and a negative frame share one
    // message.
    if (!index || *index < 0) fail(where, "'frame' must be a whole number from 0");
    frame.frameIndex = *index;
    frame.transform = readTransform(json, where);
    frame.alpha = optionalNumber(json, "alpha", 255.0f, where);
    if (frame.alpha < 0.0f || frame.alpha > 255.0f) fail(where, "'alpha' must lie in 0..255");
    // Stays unset when the key is absent, which keeps "no display given" apart from -1.
    frame.displayIndex = optionalInt(json, "display", where);
    // With two displays, -1, 0 and 1 are accepted. The size is cast to int to keep the comparison
    // signed; against an unsigned size, -1 would become a huge number and be refused.
    if (frame.displayIndex &&
        (*frame.displayIndex < -1 || *frame.displayIndex >= static_cast<int>(bone.displays.size())))
        fail(where, "'display' " + std::to_string(*frame.displayIndex) + " is not a display of bone '" +
                        bone.name + "' (-1 hides it)");
    frame.zOrder = optionalInt(json, "z", where);
    const std::string easing = optionalString(json, "easing", where);
    // Without an easing the frame keeps the default of FrameData; an unknown name is an error and
    // does not fall back to it.
    if (!easing.empty()) {
        const std::optional<TweenEasing> known = tweenEasingFromName(easing);
        if (!known) fail(where, "unknown easing '" + easing + "'");
        frame.easing = *known;
    }
    frame.event = optionalString(json, "event", where);
    return frame;
}

// Reads the bone tracks first and the duration last, because the duration is checked against the
// latest keyframe of the tracks or derived from it.
MovementData readMovement(const Json& json, const ArmatureData& armature, const std::string& where)
{
    requireObject(json, where);
    MovementData movement;
    movement.name = requireString(json, "name", where);
    movement.loop = optionalBool(json, "loop", false, where);
    movement.durationTo = optionalInt(json, "blend", where).value_or(0);
    if (movement.durationTo < 0) fail(where, "'blend' must not be negative");

    int lastFrame = 0;
    if (const Json* tracks = member(json, "bones")) {
        if (!tracks->is_object()) fail(where, "'bones' must map bone names to keyframe lists");
        // The ordered JSON type keeps members in file order, so the tracks are stored in the order
        // they were written.
        for (const auto& [boneName, frames] : tracks->items()) {
            const std::string at = where + ".bones." + boneName;
            const BoneData* bone = armature.getBoneData(boneName);
            if (!bone) fail(at, "'" + boneName + "' is not a bone of '" + armature.name + "'");
            if (!frames.is_array() || frames.empty()) fail(at, "must be a non-empty list of keyframes");
            MovementBoneData track;
            track.name = boneName;
            for (std::size_t i = 0; i < frames.size(); ++i)
                track.frames.push_back(readFrame(frames[i], *bone, at + "[" + std::to_string(i) + "]"));
            // Keyframes may be listed in any order. Sorting puts equal frame numbers side by side,
            // which the duplicate test relies on, and the latest one at the back.
            std::stable_sort(track.frames.begin(), track.frames.end(),
                             [](const FrameData& a, const FrameData& b) { return a.frameIndex < b.frameIndex; });
            for (std::size_t i = 1; i < track.frames.size(); ++i)
                if (track.frames[i].frameIndex == track.frames[i - 1].frameIndex)
                    fail(at, "two keyframes on frame " + std::to_string(track.frames[i].frameIndex));
            // back() is valid because an empty keyframe list was refused above.
            lastFrame = std::max(lastFrame, track.frames.back().frameIndex);
            movement.bones.push_back(std::move(track));
        }
    }
    const std::optional<int> duration = optionalInt(json, "duration", where);
    if (duration && *duration < 1) fail(where, "'duration' must be at least 1 frame");
    if (duration && *duration < lastFrame)
        fail(where, "a keyframe on frame " + std::to_string(lastFrame) + " lies past the duration " +
                        std::to_string(*duration));
    // A movement without a duration ends on its latest keyframe but lasts at least 1 frame:
    // keyframes on 0 and 24 give 24, a single one on 0 gives 1.
    movement.duration = duration.value_or(std::max(lastFrame, 1));
    return movement;
}

ArmatureFile readRoot(const Json& root, const std::string& path)
{
    requireObject(root, "the file");
    ArmatureFile file;
    const float frameRate = optionalNumber(root, "frameRate", kDefaultFrameRate, "the file");
    if (!(frameRate > 0.0f)) fail("the file", "'frameRate' must be positive");

    const std::string folder = path::directoryOf(path);
    if (const Json* sheets = member(root, "sheets")) {
        if (!sheets->is_array()) fail("the file", "'sheets' must be a list");
        for (std::size_t i = 0; i < sheets->size(); ++i) {
            const std::string at = "sheets[" + std::to_string(i) + "]";
            requireObject((*sheets)[i], at);
            const std::string plist = requireString((*sheets)[i], "plist", at);
            std::string image = optionalString((*sheets)[i], "image", at);
            // The fallback is applied before joining, so both paths get the same folder:
            // hero.plist without an image pairs with hero.png beside it.
            if (image.empty()) image = path::replaceExtension(plist, ".png");
            file.sheets.push_back({joinPath(folder, plist), joinPath(folder, image)});
        }
    }

    const Json& armatures = requireArray(root, "armatures", "the file");
    std::set<std::string> names;
    for (std::size_t i = 0; i < armatures.size(); ++i) {
        const std::string where = "armatures[" + std::to_string(i) + "]";
        const Json& json = armatures[i];
        requireObject(json, where);
        auto armature = std::make_shared<ArmatureData>();
        armature->name = requireString(json, "name", where);
        // Names must be unique within the file, as the manager's maps are keyed by them and a
        // second entry would displace the first.
        if (!names.insert(armature->name).second) fail(where, "two armatures are named '" + armature->name + "'");
        const Json& bones = requireArray(json, "bones", where);
        for (std::size_t b = 0; b < bones.size(); ++b)
            armature->bones.push_back(readBone(bones[b], where + ".bones[" + std::to_string(b) + "]"));
        // Must precede the movements: getBoneData returns the first match, which is the right bone
        // only when names are unique.
        checkHierarchy(*armature, where);

        // Made even when the armature has no movements, so each armature has an animation under
        // its own name.
        auto animation = std::make_shared<AnimationData>();
        animation->name = armature->name;
        // The rate is set once per file and copied into each of its animations.
        animation->frameRate = frameRate;
        if (const Json* movements = member(json, "movements")) {
            if (!movements->is_array()) fail(where, "'movements' must be a list");
            for (std::size_t m = 0; m < movements->size(); ++m) {
                MovementData movement =
                    readMovement((*movements)[m], *armature, where + ".movements[" + std::to_string(m) + "]");
                if (animation->getMovement(movement.name))
                    fail(where, "two movements are named '" + movement.name + "'");
                animation->movements.push_back(std::move(movement));
            }
        }
        // From here on the data is shared as const. Both lists grow together, so the same index
        // means the same armature in each.
        file.armatures.push_back(std::move(armature));
        file.animations.push_back(std::move(animation));
    }
    return file;
}

} // namespace

std::optional<ArmatureFile> parseArmatureFile(const std::string& text, const std::string& path)
{
    // The last argument turns the parser's exceptions off: bad syntax comes back as a discarded
    // value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        logLevel(LogLevel::Error, "Armature file '%s': not valid JSON", path.c_str());
        return std::nullopt;
    }
    try {
        return readRoot(root, path);
    } catch (const FormatError& error) {
        logLevel(LogLevel::Error, "Armature file '%s': %s", path.c_str(), error.what());
    } catch (const nlohmann::json::exception& error) {
        // Errors thrown by the JSON library while values are read end like a FormatError, so they
        // do not escape to the caller.
        logLevel(LogLevel::Error, "Armature file '%s': %s", path.c_str(), error.what());
    }
    return std::nullopt;
}

std::optional<ArmatureFile> readArmatureFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    // Tested first, so that a missing file gets its own message instead of one about bad JSON.
    if (!files->isFileExist(path)) {
        logLevel(LogLevel::Error, "Armature file '%s': not found", path.c_str());
        return std::nullopt;
    }
    return parseArmatureFile(files->getStringFromFile(path), path);
}

} // namespace engine
