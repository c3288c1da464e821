#pragma once

#include <functional>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"

namespace engine {
class FiniteTimeAction;
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

class DecTypeScrollView;
class ItemScrollView;

// The steps that the box scenes share: their category and item strips, the box's pictures and its capture.
namespace BoxSceneSteps {

using TypeCallback = std::function<void(int, DecorateTypeConfigData, bool)>;
using ItemCallback = std::function<void(int, int, DecorateConfigData)>;

// The bar button is disabled now and enabled again after the pause (an action of its own).
void pauseButton(engine::Node* node, float pause);

// The vertical category strip of the type set, sliding in from the left after half a second; null when it
// cannot be made.
DecTypeScrollView* createTypeStrip(engine::Node* parent, const engine::Size& size, float scale,
                                   const std::string& typeSet, TypeCallback onType);

// A category chosen shows the record's items in the strip (made in the parent when there is none, slid in
// from the left; null when it cannot be made); one dropped slides the strip out to the left (null).
ItemScrollView* pickCategory(ItemScrollView* strip, engine::Node* parent, const engine::Size& size,
                             const DecorateConfigData& record, bool selected, ItemCallback onItem);
// Shrinks the strip away and removes it.
void shrinkItemStripAway(ItemScrollView* strip);
// The item strip goes up, the category strip comes back in from the left.
void bringStripsBack(ItemScrollView* items, DecTypeScrollView* types);

// The box node's child of that name shows the picture (made at the z-order and position when missing).
void putOnBox(engine::Node* boxNode, const std::string& picture, const std::string& childName, int zOrder,
              const engine::Vec2& position);
// A movable ribbon on the box, kept inside the box picture.
void addRibbon(engine::Node* boxNode, const std::string& picture, int zOrder);
engine::Sprite* addBoxPicture(engine::Node* parent, const std::string& picture, const std::string& name, int zOrder,
                              const engine::Vec2& position = engine::Vec2::ZERO);
// The closing frames <prefix>2, 1, 0 (0.2 s each), or a pause of their length without them.
engine::FiniteTimeAction* closingFrames(const std::string& prefix);
// Each picture moves by the distance, is removed and its pointer cleared.
void sendAway(engine::Sprite** first, engine::Sprite** second, const engine::Vec2& by);

// "<epoch milliseconds>.png", counting on while a file of that name is in the folder.
std::string newBoxName(const std::string& folder);
// The box picture: a capture of the box size and a margin, drawn by `draw` (given the texture and its size),
// written under a new name in the storage directory and that name stored under "Box". When the capture cannot
// be made or written the stored name is empty (a failed write logged as "<who>: the box picture ... could not
// be written").
void saveBoxPicture(const engine::Size& boxSize, const char* who,
                    const std::function<void(engine::RenderTexture*, const engine::Size&)>& draw);
engine::RenderTexture* newCapture(float width, float height);
// Clears the texture, then draws the node into it moved to `at`; the node is put back.
void captureAt(engine::RenderTexture* texture, engine::Node* node, const engine::Vec2& at);
// The content layer drawn 1.6 screens high (0.3 screen below), ready to read.
engine::RenderTexture* captureContent(engine::Node* contentLayer);

} // namespace BoxSceneSteps
