/*
 * Offers stateless helpers for building sprites, menu items, animations and particles, for
 * converting between node spaces, and for turning text into numbers and back. The sprite adders
 * load a picture in different ways and share adopt() for tagging and attaching. The text readers
 * share integers(), which rests on splitString(), and valueAt(), so they accept short or malformed
 * text without failing.
 */
#include "Depends/Utils/NodeHelper.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"

namespace {
// A null sprite passes straight through, so callers see a failed load as null. Without a parent
// the sprite is returned unattached and zOrder has no effect.
engine::Sprite* adopt(engine::Sprite* sprite, engine::Node* parent, int zOrder, int tag)
{
    if (!sprite) return nullptr;
    sprite->setTag(tag);
    if (parent) parent->addChild(sprite, zOrder);
    return sprite;
}

// The integer of each token, in order.
std::vector<int> integers(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> tokens;
    NodeHelper::splitString(text, tokens, delimiters);
    std::vector<int> values;
    // Reads the leading whole number of a token: "12.7" gives 12, "3px" gives 3, and a token
    // without digits gives 0.
    for (const std::string& token : tokens) values.push_back(int(std::strtol(token.c_str(), nullptr, 10)));
    return values;
}

// Missing values count as 0, so "5" read as a point becomes (5, 0).
int valueAt(const std::vector<int>& values, std::size_t i) { return i < values.size() ? values[i] : 0; }

std::string formatted(const char* format, float a, float b, float c = 0, float d = 0)
{
    char text[160];
    // Arguments the format doesn't use are ignored, which lets two-value formats share this
    // helper. Longer text is cut to 159 characters.
    std::snprintf(text, sizeof text, format, double(a), double(b), double(c), double(d));
    return text;
}
} // namespace

engine::Sprite* NodeHelper::AddSprite(const std::string& picture, engine::Node* parent, int zOrder, int tag)
{
    return adopt(AssetCheck::loadSprite(picture), parent, zOrder, tag);
}

engine::Sprite* NodeHelper::AddSpriteByFrame(const std::string& frame, engine::Node* parent, int zOrder, int tag)
{
    return adopt(AssetCheck::loadSpriteFrame(frame), parent, zOrder, tag);
}

// Builds a texture of its own at each call instead of sharing one through the texture cache, so
// its memory goes with the last sprite using it.
engine::Sprite* NodeHelper::createWithNoCache(const std::string& picture)
{
    if (!AssetCheck::exists(picture)) return nullptr;
    engine::Image* image = new engine::Image();
    engine::Sprite* sprite = nullptr;
    if (image->initWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(picture))) {
        auto* texture = new engine::Texture2D();
        if (texture->initWithImage(image)) sprite = engine::Sprite::createWithTexture(texture);
        // Drops the reference from new. A created sprite holds its own, and after a failure this
        // frees the texture.
        texture->release();
    }
    image->release();
    return sprite;
}

engine::Sprite* NodeHelper::addSpriteNoCache(const std::string& picture, engine::Node* parent, int zOrder, int tag)
{
    return adopt(createWithNoCache(picture), parent, zOrder, tag);
}

engine::MenuItemSprite* NodeHelper::makeMenuItem(const std::string& picture, const MenuCallback& callback)
{
    // Three separate sprites are needed because a node can have just one parent.
    engine::Sprite* normal = AssetCheck::loadSpriteOrEmpty(picture);
    engine::Sprite* selected = AssetCheck::loadSpriteOrEmpty(picture);
    engine::Sprite* disabled = AssetCheck::loadSpriteOrEmpty(picture);
    selected->setColor(engine::Color3B::GRAY);
    disabled->setColor(engine::Color3B::GRAY);
    return engine::MenuItemSprite::create(normal, selected, disabled, callback);
}

engine::MenuItemSprite* NodeHelper::makeMenuItem(const std::string& normal, const std::string& selected,
                                                 const MenuCallback& callback)
{
    return engine::MenuItemSprite::create(AssetCheck::loadSpriteOrEmpty(normal),
                                          AssetCheck::loadSpriteOrEmpty(selected), callback);
}

engine::Animate* NodeHelper::createAnimate(const std::string& prefix, int count, float delay, unsigned loops)
{
    engine::Vector<engine::SpriteFrame*> frames;
    // Names count from 1: prefix "run_" and count 3 look up "run_1.png" to "run_3.png". The frames
    // must already be in the frame cache; a missing one is reported and skipped, which shortens
    // the animation.
    for (int i = 1; i <= count; ++i) {
        const std::string name = prefix + std::to_string(i) + ".png";
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.pushBack(frame);
        else
            AssetCheck::reportMissing(name);
    }
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay, loops));
}

engine::Sprite* NodeHelper::getSpriteFromAnimate(engine::Animate* animate, int index)
{
    if (!animate || !animate->getAnimation()) return nullptr;
    const auto& frames = animate->getAnimation()->getFrames();
    // The index counts from 0 over the frames actually kept, so it is one less than the number in
    // the file name when none was skipped.
    if (index < 0 || std::size_t(index) >= frames.size()) return nullptr;
    return engine::Sprite::createWithSpriteFrame(frames.at(std::size_t(index))->getSpriteFrame());
}

engine::ParticleSystemQuad* NodeHelper::showParticle(const std::string& file, const engine::Vec2& position)
{
    if (!AssetCheck::exists(file)) return nullptr;
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(file);
    // The particle system is not attached here; the caller has to add it to a node.
    if (particle) particle->setPosition(position);
    return particle;
}

void NodeHelper::addTouchEventToChildButtons(engine::Node* node,
                                             const engine::ui::Widget::ccWidgetTouchCallback& callback)
{
    if (!node) return;
    // Looks at direct children only; buttons nested deeper are left alone.
    for (engine::Node* child : node->getChildren())
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) button->addTouchEventListener(callback);
}

void NodeHelper::convertToNewParent(engine::Node* node, engine::Node* newParent)
{
    if (!node || !node->getParent() || !newParent) return;
    // Holds the node while it has no parent; otherwise removal could destroy it.
    node->retain();
    // Must be read before the removal, while the old parent is still known. Only the position is
    // carried over; scale and rotation from the old parent are not.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    // Without cleanup, the node's running actions and schedules survive the move.
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    node->setPosition(newParent->convertToNodeSpace(world));
    node->release();
}

engine::Rect NodeHelper::getNodeRectInWorld(engine::Node* node)
{
    if (!node) return engine::Rect();
    // The corner goes through the node's transform, but the size is the unscaled content size: a
    // 100 x 50 node at scale 2 still gives 100 x 50.
    return engine::Rect(node->convertToWorldSpace(engine::Vec2::ZERO), node->getContentSize());
}

bool NodeHelper::isPointInNode(engine::Node* node, const engine::Vec2& worldPoint)
{
    return node && getNodeRectInWorld(node).containsPoint(worldPoint);
}

engine::Vec2 NodeHelper::getNodeCenterLocal(engine::Node* node)
{
    if (!node) return engine::Vec2::ZERO;
    // The result is in the node's own space, so the anchor point plays no part.
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

std::int64_t NodeHelper::milliSecondNow()
{
    // This is wall-clock time, which can jump when the device's clock is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void NodeHelper::splitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiters)
{
    // Old contents are dropped first, so text must not be an element of out.
    out.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // Each character of delimiters separates by itself, and empty tokens are dropped: "a,,b;"
        // with ",;" gives "a" and "b". Empty delimiters give the whole text as one token.
        const std::size_t end = text.find_first_of(delimiters, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) out.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

std::string NodeHelper::pointToString(const engine::Vec2& point) { return formatted("(%.2f, %.2f)", point.x, point.y); }

std::string NodeHelper::rectToString(const engine::Rect& rect)
{
    return formatted("(%.2f, %.2f, %.2f, %.2f)", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

// Reads whole numbers only. The text "(1.50, 2.00)" from pointToString() needs the brackets, comma
// and space as delimiters and comes back as (1, 2).
engine::Vec2 NodeHelper::stringToPoint(const std::string& text, const std::string& delimiters)
{
    const std::vector<int> v = integers(text, delimiters);
    return engine::Vec2(float(valueAt(v, 0)), float(valueAt(v, 1)));
}

engine::Rect NodeHelper::stringToRect(const std::string& text, const std::string& delimiters)
{
    // The order is x, y, width, height, as rectToString() writes it.
    const std::vector<int> v = integers(text, delimiters);
    return engine::Rect(float(valueAt(v, 0)), float(valueAt(v, 1)), float(valueAt(v, 2)), float(valueAt(v, 3)));
}

engine::Color3B NodeHelper::stringToColor(const std::string& text, const std::string& delimiters)
{
    const std::vector<int> v = integers(text, delimiters);
    // Only the low eight bits are kept, so values wrap instead of being clamped: 300 becomes 44
    // and -1 becomes 255.
    return engine::Color3B(std::uint8_t(valueAt(v, 0) & 0xFF), std::uint8_t(valueAt(v, 1) & 0xFF),
                           std::uint8_t(valueAt(v, 2) & 0xFF));
}
