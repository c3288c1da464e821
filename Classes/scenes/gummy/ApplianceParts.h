#pragma once

#include <functional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Action;
class Node;
class Sprite;
} // namespace engine

// What the gummy kitchen's microwave oven and refrigerator share: the door that folds shut or open in two
// halves of 0.5 s, the shake while they work, their door rectangles and their tap listener.
namespace ApplianceParts {

constexpr float kFoldHalfDuration = 0.5f;

// Turns `leaving` by `turn` over one half, then hides it, shows `arriving` and turns that by `turn` over the
// other half; `atSwap` (when set) runs at the swap. With `arrivingStart` the arriving picture first takes that
// 3-D rotation; otherwise it turns from where it is.
void foldDoor(engine::Node* leaving, engine::Node* arriving, const engine::Vec3& turn,
              const engine::Vec3* arrivingStart, std::function<void()> atSwap);

// For ever: by (2, 2), (-4, -4), (2, 2), 0.1 s each.
engine::Action* createShake();

// The rectangle of the body's own space with its origin carried to world space (its size stays).
engine::Rect bodyRectInWorld(const engine::Node* body, const engine::Rect& rect);

// What a door tap needs of its appliance.
struct DoorTaps {
    std::function<bool()> enabled;             // the appliance takes taps now
    std::function<engine::Rect()> tapRect;     // where a tap moves the door, in world space
    std::function<bool()> isOpen;
    std::function<void()> open, close;
    float reportDelay = 0.0f;
    std::function<void()> report;              // the door report, after the delay in every case
};

// A one-by-one listener on `owner` that does not swallow: it claims a touch while the appliance takes taps;
// where the touch ends inside the tap rectangle the door moves (opens a closed one, closes an open one).
void listenForDoorTaps(engine::Node* owner, DoorTaps taps);

// The sprite shows the picture, when it is there (a missing one is reported and the sprite keeps its own).
void showPicture(engine::Sprite* sprite, const std::string& path);

// The layout's placeholder of that name gives the piece its position (and its anchor, when asked); nothing
// when the layout or the placeholder is missing.
void placeLike(const engine::Node* layout, const char* name, engine::Node* piece, bool withAnchor);

// Runs the callback on `node` after the delay.
void callAfter(engine::Node* node, float delay, std::function<void()> callback);

} // namespace ApplianceParts
