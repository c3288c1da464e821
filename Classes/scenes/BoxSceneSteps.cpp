/*
 * Gives box scenes free functions that keep no state: callers hold the strip and sprite pointers
 * and pass them in. pickCategory makes, refills or dismisses the item strip and returns the
 * pointer to keep, while other functions start exit actions that remove a node later. Pictures go
 * on the box as named children, so a later call can find and change them. For saving, the caller's
 * draw function fills a texture, which is rendered, written as PNG and recorded by name in
 * GameDataManager.
 */
#include "scenes/BoxSceneSteps.h"

#include <chrono>
#include <cstdint>

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/DecorationUtil.h"
#include "Unit/ItemScrollView.h"
#include "VisibleSize.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "framework/KOBFileUtility.h"
#include "managers/ConfigManager.h"
#include "managers/GameDataManager.h"

namespace BoxSceneSteps {

namespace {
constexpr float kCaptureMargin = 100.0f;

// Strips stand vertically centred on the design height, a little lower.
float stripBottom(float stripHeight) { return (640.0f - stripHeight) / 2.0f - 50.0f + 30.0f; }

ItemScrollView* showItemStrip(ItemScrollView* strip, engine::Node* parent, const engine::Size& size,
                              const DecorateConfigData& record, const std::string& decType, ItemCallback onItem)
{
    if (!strip) {
        strip = ItemScrollView::createWithSize(size, false);
        if (!strip) return nullptr;
        parent->addChild(strip);
    }
    const float half = visibleSize.width / 2.0f;
    strip->m_decorateData = record;
    strip->m_itemSelectedCallback = std::move(onItem);
    strip->setDirection(ItemScrollView::VERTICAL);
    // An unfinished slide would add its relative move to the new one.
    strip->stopAllActions();
    // The strip starts half a screen left of x = 100 and slides there; one 480 high gets its
    // bottom at 80 - 20 = 60.
    PKVisibleRect::setPositionAdapted(strip, 120.0f - half - 20.0f, stripBottom(strip->getContentSize().height),
                                      kBorderLeft, kBorderDesign);
    strip->runAction(engine::MoveBy::create(0.5f, {half, 0.0f}));
    strip->m_sIconPath = "content/category/" + decType + "_icon/";
    strip->setScale(0.85f);
    strip->m_sCellSelectedPath = "content/category/icon/c.png";
    strip->m_sBgPath = "content/category/icon/box_2.png";
    strip->setMargin(30.0f);
    // Comes after the record, paths and margin, so that a reused strip no longer holds those of
    // its earlier category.
    strip->reloadData(true);
    return strip;
}

void slideItemStripAway(ItemScrollView* strip)
{
    if (!strip) return;
    // The strip removes itself after the slide, so the caller must drop its pointer at once.
    strip->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {-visibleSize.width / 2.0f, 0.0f}),
                                              engine::RemoveSelf::create()));
}
} // namespace

void pauseButton(engine::Node* node, float pause)
{
    // A null node, or one that is not a Button, is ignored.
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button) return;
    button->setEnabled(false);
    // The delay runs on the button itself, so stopping its actions during the pause would leave it
    // disabled. A second call does not extend a pause already running.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(pause),
                                               engine::CallFunc::create([button] { button->setEnabled(true); })));
}

DecTypeScrollView* createTypeStrip(engine::Node* parent, const engine::Size& size, float scale,
                                   const std::string& typeSet, TypeCallback onType)
{
    DecTypeScrollView* strip = DecTypeScrollView::createWithSize(size);
    if (!strip) return nullptr;
    parent->addChild(strip, 1);
    // Starts half a screen left of x = -10 and comes to rest there, to the left of the item
    // strip's 100.
    PKVisibleRect::setPositionAdapted(strip, -10.0f - visibleSize.width / 2.0f,
                                      stripBottom(strip->getContentSize().height), kBorderLeft, kBorderDesign);
    strip->m_typeSelectedCallback = std::move(onType);
    strip->m_sPath = "content/category/icon/";
    strip->m_sBgPath = "content/category/icon/box_1.png";
    strip->setDirection(DecTypeScrollView::VERTICAL);
    strip->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackIn::create(engine::MoveBy::create(1.0f, {visibleSize.width / 2.0f, 0.0f})),
        engine::DelayTime::create(2.0f)));
    strip->setSingleAsset(false);
    strip->setMargin(-10.0f);
    strip->loadType(ConfigManager::getInstance()->getDecorateType(typeSet));
    strip->setScale(scale);
    return strip;
}

ItemScrollView* pickCategory(ItemScrollView* strip, engine::Node* parent, const engine::Size& size,
                             const DecorateConfigData& record, bool selected, ItemCallback onItem)
{
    // Null is returned at once although the strip still slides for half a second, so the next
    // choice builds a new strip instead of reviving the leaving one.
    if (!selected) {
        slideItemStripAway(strip);
        return nullptr;
    }
    // The type name picks the icon folder: "cake" would read from content/category/cake_icon/.
    return showItemStrip(strip, parent, size, record, record.typeName, std::move(onItem));
}

void shrinkItemStripAway(ItemScrollView* strip)
{
    if (!strip) return;
    // Moving and shrinking share the same half second, and the removal waits for both; the pointer
    // must not be used afterwards.
    strip->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, {-80.0f, 0.0f}), engine::ScaleTo::create(0.5f, 0.0f)),
        engine::RemoveSelf::create()));
}

void bringStripsBack(ItemScrollView* items, DecTypeScrollView* types)
{
    if (items) items->runAction(engine::EaseBackIn::create(engine::MoveBy::create(1.0f, {0.0f, 450.0f})));
    if (!types) return;
    // A slide still running would shift the end point, which is x = 5: on a screen 960 wide the
    // strip starts at -955 and moves 960.
    types->stopAllActions();
    PKVisibleRect::setPositionAdapted(types, 5.0f - visibleSize.width, 80.0f, kBorderLeft, kBorderDesign);
    types->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, {visibleSize.width, 0.0f}))));
}

void putOnBox(engine::Node* boxNode, const std::string& picture, const std::string& childName, int zOrder,
              const engine::Vec2& position)
{
    if (!boxNode) return;
    // A child already there keeps its place and order, so zOrder and position matter just for the
    // first picture. If the new file is missing, the old picture stays.
    if (auto* shown = dynamic_cast<engine::Sprite*>(boxNode->getChildByName(childName))) {
        if (AssetCheck::exists(picture)) shown->setTexture(picture);
        return;
    }
    engine::Sprite* sprite = AssetCheck::loadSprite(picture);
    if (!sprite) return;
    sprite->setName(childName);
    sprite->setPosition(position);
    boxNode->addChild(sprite, zOrder);
}

void addRibbon(engine::Node* boxNode, const std::string& picture, int zOrder)
{
    if (!boxNode) return;
    engine::Sprite* ribbon = AssetCheck::loadSprite(picture);
    if (!ribbon) return;
    DecorationUtil* sticker = DecorationUtil::createDefault(ribbon->getContentSize());
    if (!sticker) return;
    sticker->setIgnoreTip(true);
    sticker->addChild(ribbon);
    // The bounding box is in boxNode's coordinates, which are the sticker's too, since both are
    // its children. Without a child named "box" no limit is set.
    if (engine::Node* box = boxNode->getChildByName("box")) sticker->setMoveLimitRect(box->getBoundingBox());
    boxNode->addChild(sticker, zOrder);
}

engine::Sprite* addBoxPicture(engine::Node* parent, const std::string& picture, const std::string& name, int zOrder,
                              const engine::Vec2& position)
{
    // The result is used unchecked, so this relies on loadSpriteOrEmpty giving a sprite even when
    // the picture is absent.
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(picture);
    sprite->setName(name);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

engine::FiniteTimeAction* closingFrames(const std::string& prefix)
{
    engine::Animate* frames = AnimationHelp::createAnimate(prefix, 2, 0, false, true, 0.2f, 1);
    // Three frames of 0.2 s make 0.6 s, so the fallback keeps the timing of a sequence built
    // around it.
    return frames ? static_cast<engine::FiniteTimeAction*>(frames) : engine::DelayTime::create(0.6f);
}

void sendAway(engine::Sprite** first, engine::Sprite** second, const engine::Vec2& by)
{
    // Taking the addresses of the caller's pointers lets them become null at once, while the
    // sprites still travel for a second before removing themselves. A pointer already null is
    // skipped.
    for (engine::Sprite** picture : {first, second}) {
        if (!*picture) continue;
        (*picture)->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, by), engine::RemoveSelf::create()));
        *picture = nullptr;
    }
}

std::string newBoxName(const std::string& folder)
{
    // Epoch milliseconds in 64 bits: a 32-bit clock wraps and repeats names, and a picture that the shelf may
    // still name is never replaced.
    std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string name;
    // If 1000.png exists, the next try is 1001.png. The name is not reserved, so the file must be
    // written before another name is asked for.
    do {
        name = std::to_string(milliseconds++) + ".png";
    } while (files->isFileExist(folder + "/" + name));
    return name;
}

void saveBoxPicture(const engine::Size& boxSize, const char* who,
                    const std::function<void(engine::RenderTexture*, const engine::Size&)>& draw)
{
    GameDataManager* data = GameDataManager::getInstance();
    // The margin is the total for both sides: a box of 400 by 300 gets a texture of 500 by 400,
    // which leaves 50 around a centred drawing.
    const engine::Size size(boxSize.width + kCaptureMargin, boxSize.height + kCaptureMargin);
    engine::RenderTexture* texture = newCapture(size.width, size.height);
    if (!texture) {
        data->setBoxName("");
        return;
    }
    draw(texture, size);
    // The drawing has to be carried out before newImage reads the pixels.
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);

    // PNG keeps the box's transparent corners; the name never repeats nor replaces an older box.
    const std::string folder = KOBFileUtility::getStoragePath();
    const std::string name = newBoxName(folder);
    engine::Image* image = texture->newImage(true);
    if (image && image->saveToFile(folder + "/" + name)) {
        data->setBoxName(name);
    } else {
        // No stale name: the later scenes show no box rather than an earlier one.
        engine::log("%s: the box picture %s/%s could not be written", who, folder.c_str(), name.c_str());
        data->setBoxName("");
    }
}

engine::RenderTexture* newCapture(float width, float height)
{
    // The casts cut off fractions, so 1024.9 becomes 1024. Nodes that clip by stencil need the
    // stencil buffer when drawn into the texture.
    return engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                                         engine::PixelFormat::RGBA8888, OffscreenDraw::kDepth24Stencil8);
}

void captureAt(engine::RenderTexture* texture, engine::Node* node, const engine::Vec2& at)
{
    const engine::Vec2 kept = node->getPosition();
    node->setPosition(at);
    // Each call clears to transparent, so a second capture into the same texture erases the first.
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    node->visit();
    texture->end();
    node->setPosition(kept);
}

engine::RenderTexture* captureContent(engine::Node* contentLayer)
{
    engine::RenderTexture* texture = newCapture(visibleSize.width, visibleSize.height * 1.6f);
    if (!texture) return nullptr;
    // With a screen height of 640 the texture is 1024 high and the layer is drawn 192 up, so it
    // covers the layer from y = -192 to 832.
    captureAt(texture, contentLayer, {0.0f, visibleSize.height * 0.3f});
    // Overrides the position that captureAt has just put back: the layer is left at the origin,
    // but stays untouched when no texture could be made.
    contentLayer->setPosition(engine::Vec2::ZERO);
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);
    return texture;
}

} // namespace BoxSceneSteps
