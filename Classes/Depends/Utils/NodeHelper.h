#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {
class Animate;
class MenuItemSprite;
class Node;
class ParticleSystemQuad;
class Ref;
class Sprite;
} // namespace engine

// Static helpers for building and querying nodes, and text forms of points, rectangles and colours ("%.2f"
// per number out; integer tokens back in, so fractions are lost). Pictures and frames that cannot be found
// are reported as missing assets and give null.
class NodeHelper {
public:
    using MenuCallback = std::function<void(engine::Ref*)>;

    static engine::Sprite* AddSprite(const std::string& picture, engine::Node* parent, int zOrder, int tag);
    static engine::Sprite* AddSpriteByFrame(const std::string& frame, engine::Node* parent, int zOrder, int tag);
    // A sprite on its own texture, not entered in the texture cache.
    static engine::Sprite* createWithNoCache(const std::string& picture);
    static engine::Sprite* addSpriteNoCache(const std::string& picture, engine::Node* parent, int zOrder, int tag);
    // Normal, and grey-tinted selected and disabled sprites of the one picture.
    static engine::MenuItemSprite* makeMenuItem(const std::string& picture, const MenuCallback& callback);
    static engine::MenuItemSprite* makeMenuItem(const std::string& normal, const std::string& selected,
                                                const MenuCallback& callback);
    // The frames prefix + "1.png" .. prefix + count + ".png" of the sprite-frame cache (missing ones skipped).
    static engine::Animate* createAnimate(const std::string& prefix, int count, float delay, unsigned loops);
    static engine::Sprite* getSpriteFromAnimate(engine::Animate* animate, int index);
    static engine::ParticleSystemQuad* showParticle(const std::string& file, const engine::Vec2& position);

    static void addTouchEventToChildButtons(engine::Node* node, const engine::ui::Widget::ccWidgetTouchCallback& callback);
    // Moves the node to the new parent keeping its world position (and its running actions).
    static void convertToNewParent(engine::Node* node, engine::Node* newParent);
    // The node's unscaled, unrotated content box from its world origin.
    static bool isPointInNode(engine::Node* node, const engine::Vec2& worldPoint);
    static engine::Rect getNodeRectInWorld(engine::Node* node);
    static engine::Vec2 getNodeCenterLocal(engine::Node* node);
    // Wall-clock milliseconds, in 64 bits (no wrap-around).
    static std::int64_t milliSecondNow();

    static void splitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiters);
    static std::string pointToString(const engine::Vec2& point);
    static std::string rectToString(const engine::Rect& rect);
    static engine::Vec2 stringToPoint(const std::string& text, const std::string& delimiters);
    static engine::Rect stringToRect(const std::string& text, const std::string& delimiters);
    // Each channel keeps the low 8 bits of its integer (256 gives 0, -1 gives 255).
    static engine::Color3B stringToColor(const std::string& text, const std::string& delimiters);
};
