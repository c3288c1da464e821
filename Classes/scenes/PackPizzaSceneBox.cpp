#include <string>

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecorationUtil.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "framework/KOBFileUtility.h"
#include "managers/AudioHelp.h"
#include "managers/GameDataManager.h"
#include "scenes/DecorateScene.h"
#include "scenes/PackPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr float kCaptureMargin = 100.0f;

engine::RenderTexture* newCapture(float width, float height)
{
    return engine::RenderTexture::create(int(width), int(height), engine::PixelFormat::RGBA8888,
                                         OffscreenDraw::kDepth24Stencil8);
}

// Clears the texture, then draws the node into it moved to `at`; the node is put back.
void captureAt(engine::RenderTexture* texture, engine::Node* node, const engine::Vec2& at)
{
    const engine::Vec2 kept = node->getPosition();
    node->setPosition(at);
    texture->beginWithClear(0, 0, 0, 0, 1, 0);
    node->visit();
    texture->end();
    node->setPosition(kept);
}

engine::Sprite* addBoxPicture(engine::Node* parent, const std::string& picture, const std::string& name, int zOrder)
{
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(picture);
    sprite->setName(name);
    parent->addChild(sprite, zOrder);
    return sprite;
}

// The closing frames box2, box1, box0 (0.2 s each), or a pause of their length without them.
engine::FiniteTimeAction* closingFrames(const std::string& prefix)
{
    engine::Animate* frames = AnimationHelp::createAnimate(prefix, 2, 0, false, true, 0.2f, 1);
    return frames ? static_cast<engine::FiniteTimeAction*>(frames) : engine::DelayTime::create(0.6f);
}
} // namespace

void PackPizzaScene::onDecorationCallback(int itemNumber, int, DecorateConfigData record)
{
    if (!m_bDecorateEnable) return;
    if (m_bBoxShown) {
        _addDecoration(itemNumber, record);
        return;
    }
    m_bBoxShown = true;
    m_bDecorateEnable = false;
    _showBox();
    runAction(engine::Sequence::create(engine::DelayTime::create(kBoxFall), engine::CallFunc::create([this] { _pack(); }),
                                       engine::DelayTime::create(kPackTime),
                                       engine::CallFunc::create([this, itemNumber, record] {
                                           _addDecoration(itemNumber, DecorateConfigData::copy(record));
                                           m_bDecorateEnable = true;
                                       })));
}

void PackPizzaScene::_showBox()
{
    const float height = visibleSize.height;
    m_pBox = AssetCheck::loadSpriteOrEmpty(localPath("box2.png"));
    m_pContentLayer->addChild(m_pBox);
    PKVisibleRect::setPositionAdapted(m_pBox, 500, height + 600, kBorderDesign, kBorderDesign);
    m_pBoxLid = AssetCheck::loadSpriteOrEmpty(localPath("box2_2.png"));
    m_pContentLayer->addChild(m_pBoxLid, 5);
    m_pBoxLid->setPosition(m_pBox->getPosition());
    auto* fall = engine::MoveBy::create(kBoxFall, {0, -height});
    m_pBox->runAction(fall);
    m_pBoxLid->runAction(fall->clone());
    m_pBoxNode = engine::Node::create();
    m_pContentLayer->addChild(m_pBoxNode, 10);
    m_pBoxNode->setPosition(m_pFoodNode->getPosition());
}

void PackPizzaScene::_pack()
{
    m_pFoodNode->runAction(engine::Sequence::create(engine::JumpBy::create(0.8f, engine::Vec2::ZERO, 150, 1),
                                                    engine::Hide::create()));
    m_pBoxLid->runAction(engine::MoveBy::create(0.4f, {0, -240}));
    engine::Node* boxNode = m_pBoxNode;
    m_pBox->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.4f, {0, -240}), closingFrames(localPath("box")), engine::CallFunc::create([this, boxNode] {
            if (m_pBoxLid) m_pBoxLid->setVisible(false);
            if (m_pBox) m_pBox->setVisible(false);
            addBoxPicture(boxNode, DecorateScene::kBoxShadowPicture, "shadow", 0);
            addBoxPicture(boxNode, DecorateScene::kBoxPicture, "box", 1);
        })));
}

void PackPizzaScene::_unpack()
{
    if (!m_pBoxNode || !m_pBox || !m_pBoxLid) return;
    m_pBoxNode->removeAllChildren();
    m_pBox->setVisible(true);
    m_pBoxLid->setVisible(true);
    m_pFoodNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create(),
                                                    engine::DelayTime::create(0.4f),
                                                    engine::JumpBy::create(1.0f, engine::Vec2::ZERO, 150, 1)));
    m_pBox->runAction(engine::Sequence::create(closingFrames(localPath("box")), engine::CallFunc::create([this] {
                                                   if (!m_pBox || !m_pBoxLid) return;
                                                   m_pBoxLid->setLocalZOrder(0);
                                                   m_pBoxLid->runAction(engine::MoveBy::create(0.4f, {0, 100}));
                                               }),
                                               engine::MoveBy::create(0.4f, {0, 100}),
                                               engine::CallFunc::create([this] { _moveBox(); })));
}

void PackPizzaScene::_moveBox()
{
    for (engine::Sprite** picture : {&m_pBox, &m_pBoxLid}) {
        if (!*picture) continue;
        (*picture)->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, {0, visibleSize.height}),
                                                       engine::RemoveSelf::create()));
        *picture = nullptr;
    }
}

void PackPizzaScene::_addDecoration(int itemNumber, DecorateConfigData)
{
    AudioHelp::getInstance()->playSelectedEffect();
    const std::string picture = "content/category/" + m_sDecType + "/" + std::to_string(itemNumber) + ".png";
    if (m_sDecType == "color") _putOnBox(picture, "box", 1, engine::Vec2::ZERO);
    else if (m_sDecType == "stickers") _putOnBox(picture, "stickers", 2, {0, 15});
    else if (m_sDecType == "bowknot") _addRibbon(picture);
    AudioHelp::getInstance()->playEffect("decoration_texture.mp3");
    if (m_pBoxNode) SceneFiles::addParticle(m_pUILayer, DecorateScene::kDecParticle, m_pBoxNode->getPosition());
}

void PackPizzaScene::_putOnBox(const std::string& picture, const std::string& name, int zOrder,
                               const engine::Vec2& position)
{
    if (!m_pBoxNode) return;
    if (auto* shown = dynamic_cast<engine::Sprite*>(m_pBoxNode->getChildByName(name))) {
        if (AssetCheck::exists(picture)) shown->setTexture(picture);
        return;
    }
    engine::Sprite* sprite = AssetCheck::loadSprite(picture);
    if (!sprite) return;
    sprite->setName(name);
    sprite->setPosition(position);
    m_pBoxNode->addChild(sprite, zOrder);
}

void PackPizzaScene::_addRibbon(const std::string& picture)
{
    engine::Sprite* ribbon = m_pBoxNode ? AssetCheck::loadSprite(picture) : nullptr;
    DecorationUtil* sticker = ribbon ? DecorationUtil::createDefault(ribbon->getContentSize()) : nullptr;
    if (!sticker) return;
    sticker->setIgnoreTip(true);
    sticker->addChild(ribbon);
    if (engine::Node* box = m_pBoxNode->getChildByName("box")) sticker->setMoveLimitRect(box->getBoundingBox());
    m_pBoxNode->addChild(sticker, 3);
}

void PackPizzaScene::_saveBox()
{
    GameDataManager* data = GameDataManager::getInstance();
    const engine::Size size(m_boxSize.width + kCaptureMargin, m_boxSize.height + kCaptureMargin);
    engine::RenderTexture* texture = newCapture(size.width, size.height);
    if (!texture) {
        data->setBoxName("");
        return;
    }
    if (m_pBoxNode) {
        captureAt(texture, m_pBoxNode, {float(int(size.width) / 2), float(int(size.height) / 2)});
    } else {
        texture->clear(0, 0, 0, 0); // no box yet: a transparent picture
    }
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);

    // PNG keeps the box's transparent corners; the name never repeats nor replaces an older box.
    const std::string folder = KOBFileUtility::getStoragePath();
    const std::string name = DecorateScene::newBoxName(folder);
    engine::Image* image = texture->newImage(true);
    if (image && image->saveToFile(folder + "/" + name)) {
        data->setBoxName(name);
    } else {
        engine::log("PackPizzaScene: the box picture %s/%s could not be written", folder.c_str(), name.c_str());
        data->setBoxName("");
    }
}

engine::RenderTexture* PackPizzaScene::getResultRender()
{
    engine::RenderTexture* texture = newCapture(visibleSize.width, visibleSize.height * 1.6f);
    if (!texture) return nullptr;
    captureAt(texture, m_pContentLayer, {0, visibleSize.height * 0.3f});
    m_pContentLayer->setPosition(engine::Vec2::ZERO);
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);
    return texture;
}
