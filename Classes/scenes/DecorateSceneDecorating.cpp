/*
 * Turns taps on the two strips and touches on the screen into decorations. A type tap chooses the
 * category and its item strip; an item tap goes through onDecorationCallback, which brings the box
 * first if needed, to _addDecoration, which puts a picture on the box or arms the pen. Touches
 * then draw on the pen canvas or place toppings. m_sTypeName, m_sDecType and m_nCurItem carry the
 * choice from the taps to the touches, and m_bDecorateEnable holds back item taps, drawing and
 * toppings while the box comes or goes.
 */
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/HitBox.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/DecorationUtil.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemScrollView.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/Touch.h"
#include "engine/math/Color.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneFiles.h"
#include "v2.0/ScribbleShapeNode.h"

namespace {
// Orders among the children of the box node: pen lines run over stickers, and ribbons lie on top,
// above the rope that _pack adds at 5.
constexpr int kStickerZOrder = 2;
constexpr int kPenCanvasZOrder = 3;
constexpr int kRibbonZOrder = 6;
// Handed to the manager together with kPizzaLayer, so it does not compete with the orders on the
// box node.
constexpr int kToppingZOrder = 1;
// Item 0 of the pen category erases, so the palette's colours start at item 1.
constexpr int kEraserItem = 0;
constexpr int kEraserBrushType = 3;
constexpr int kPenBrushType = 0;
constexpr float kToppingTurn = 20.0f;

// Item 3 of "fruit" gives "content/category/fruit/3.png".
std::string itemPicture(const std::string& typeName, int item)
{
    return "content/category/" + typeName + "/" + std::to_string(item) + ".png";
}

// These categories are placed by touch in TouchEnded; a tap on one of their items only chooses it.
bool isTopping(const std::string& typeName)
{
    return typeName == "sprinkle" || typeName == "fruit" || typeName == "candy";
}
} // namespace

void DecorateScene::onTypeCallback(int, DecorateTypeConfigData type, bool selected)
{
    m_sTypeName = type.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    // Forgets the item of the category before. Otherwise, after item 4 of "fruit", a touch in
    // "candy" would place candy picture 4 although nobody chose it.
    m_nCurItem = -1;
    const DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile(m_sTypeName);
    m_sDecType = selected ? record.typeName : "";
    m_pItemScrollView = BoxSceneSteps::pickCategory(
        m_pItemScrollView, m_pUILayer, {250.0f, 430.0f}, record, selected,
        [this](int item, int other, DecorateConfigData category) { onDecorationCallback(item, other, category); });
    // Without a strip no voice is played, and its flag stays unset for a later tap.
    if (!m_pItemScrollView) return;

    // The pointer leads to the scene's own flag, so the loop can mark a voice as played and skip
    // it next time.
    struct Voice { const char* category; const char* sound; bool* played; };
    for (const Voice& voice : {Voice{"color", "vo_choose_box.mp3", &m_bColorVoiced},
                               Voice{"pen", "vo_draw_box.mp3", &m_bPenVoiced},
                               Voice{"stickers", "vo_stickers_box.mp3", &m_bStickerVoiced}})
        if (m_sTypeName == voice.category && !*voice.played) {
            AudioHelp::getInstance()->playEffect(voice.sound);
            *voice.played = true;
        }
}

void DecorateScene::onDecorationCallback(int item, int, DecorateConfigData record)
{
    // An item tap disarms the pen even when it is refused below; only _addDecoration arms it
    // again.
    m_bPenReady = false;
    if (!m_bDecorateEnable) return;
    if (m_bBoxShown) {
        _addDecoration(item, record);
        return;
    }
    // Both flags change before the box appears, so a second tap during the fall cannot start
    // _showBox again.
    m_bBoxShown = true;
    m_bDecorateEnable = false;
    _showBox();
    // The fall ends at 1.0 s, when _pack starts. The tapped item goes on at 1.0 + 1.3 = 2.3 s, and
    // only then are further items and touches accepted.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBoxFallDuration),
                                       engine::CallFunc::create([this] { _pack(); }),
                                       engine::DelayTime::create(kPackDelay),
                                       engine::CallFunc::create([this, item, record] {
                                           _addDecoration(item, DecorateConfigData::copy(record));
                                           m_bDecorateEnable = true;
                                       })));
}

void DecorateScene::_addDecoration(int item, DecorateConfigData record)
{
    const std::string& typeName = record.typeName;
    // With 12 colours, items 0 (eraser) to 12 pass and 13 is refused, before the sound and before
    // m_nCurItem changes. _armPen relies on this bound.
    if (typeName == "pen" && item > static_cast<int>(ConfigManager::getInstance()->getColor().size())) {
        engine::log("DecorateScene: pen item %d is past the palette; ignored", item);
        return;
    }
    AudioHelp::getInstance()->playSelectedEffect();
    m_nCurItem = item;
    const std::string picture = itemPicture(typeName, item);
    // Uses the name and order that _pack gave the plain box picture, so the colour stays beneath
    // stickers, lines and rope.
    if (typeName == "color") {
        BoxSceneSteps::putOnBox(m_pBoxNode, picture, "box", 1, engine::Vec2::ZERO);
    } else if (typeName == "stickers") {
        BoxSceneSteps::putOnBox(m_pBoxNode, picture, "stickers", kStickerZOrder, {0.0f, 15.0f});
    } else if (typeName == "bowknot") {
        BoxSceneSteps::addRibbon(m_pBoxNode, picture, kRibbonZOrder);
    } else if (typeName == "pen") {
        // Choosing a pen changes nothing on the box yet, so the decoration sound and the particles
        // are skipped.
        m_bPenReady = _armPen(item);
        return;
    }
    // Toppings match no branch above but still get the sound and particles; TouchEnded does the
    // placing.
    AudioHelp::getInstance()->playEffect("decoration_texture.mp3");
    if (m_pBoxNode) {
        // The box node lies in the decorate layer; the particles go to the same place on screen.
        const engine::Vec2 world = m_pBoxNode->getParent()->convertToWorldSpace(m_pBoxNode->getPosition());
        SceneFiles::addParticle(m_pUILayer, kDecParticle, m_pUILayer->convertToNodeSpace(world));
    }
}

// The canvas is made at the first pen item and kept, so changing colour or erasing works on the
// lines already drawn. It belongs to the box node; _unpack clears the pointer when it removes that
// node's children.
bool DecorateScene::_armPen(int item)
{
    if (!m_pPenCanvas && m_pBoxNode) {
        m_pPenCanvas = ScribbleShapeNode::create(visibleSize);
        if (!m_pPenCanvas) return false;
        m_pBoxNode->addChild(m_pPenCanvas, kPenCanvasZOrder);
        m_pPenCanvas->useTarget(kBoxPicture);
        m_pPenCanvas->setShape(kBoxPicture);
        m_pPenCanvas->antiAliasing();
    }
    // Without a box node there is nothing to draw on, so the pen stays unarmed.
    if (!m_pPenCanvas) return false;
    if (item == kEraserItem) {
        m_pPenCanvas->useBrush(kEraserBrush, kEraserBrushType, 0.5f);
        // Alpha 0 makes this brush clear what is drawn instead of adding a colour.
        m_pPenCanvas->useTargetColor(engine::Color4F(1.0f, 1.0f, 1.0f, 0.0f));
        return true;
    }
    // Item 1 is palette index 0. at() throws past the end, which the check in _addDecoration
    // prevents.
    const engine::Color4B colour = ConfigManager::getInstance()->getColor().at(static_cast<std::size_t>(item - 1));
    m_pPenCanvas->useBrush(kPenBrush, kPenBrushType, 0.15f);
    // Bytes of 0 to 255 become floats of 0 to 1; 128 gives about 0.502.
    m_pPenCanvas->useTargetColor(engine::Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f,
                                                 colour.a / 255.0f));
    return true;
}

bool DecorateScene::_isOverControls(const engine::Vec2& world) const
{
    auto hits = [&world](const engine::Node* node) {
        // A hidden control, or one with no parent, does not hold back touches.
        if (!node || !node->isVisible() || !node->getParent()) return false;
        const engine::Size size = node->getContentSize();
        return HitBox::inWorld(node, engine::Rect(0.0f, 0.0f, size.width, size.height)).containsPoint(world);
    };
    if (hits(m_pItemScrollView) || hits(m_pTypeScrollView)) return true;
    for (const engine::Node* button : m_pGameUILayer->getChildren())
        if (hits(button)) return true;
    return false;
}

void DecorateScene::TouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    // Kept until TouchEnded, so a touch that began on a control places no topping even if the
    // finger is lifted elsewhere.
    m_bTouchOnControls = _isOverControls(location);
    if (m_bDecorateEnable && (m_sTypeName == "pen" || m_sTypeName == "eraser") && m_pPenCanvas && m_nCurItem >= 0)
        m_pPenCanvas->paint(location);
}

void DecorateScene::TouchMoved(engine::Touch* touch, engine::Event*)
{
    // The previous point goes along, so a fast drag leaves a joined line and not separate dots.
    if (m_bDecorateEnable && m_bPenReady && (m_sTypeName == "pen" || m_sTypeName == "eraser") && m_pPenCanvas &&
        m_nCurItem >= 0)
        m_pPenCanvas->paint(touch->getLocation(), touch->getPreviousLocation());
}

void DecorateScene::TouchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    // With a visible width of 1100 a topping needs x of at most 1000; exactly 1000 still counts.
    if (!m_bDecorateEnable || m_bWrappedUp || m_bTouchOnControls || m_nCurItem < 0 ||
        location.x > visibleSize.width - kToppingMargin || !isTopping(m_sDecType))
        return;
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    engine::Sprite* topping = AssetCheck::loadSprite(itemPicture(m_sDecType, m_nCurItem));
    if (!topping) return;
    // A remainder of 7 turns the topping by 140 degrees; 9, the largest, gives 180.
    topping->setRotation(kToppingTurn * static_cast<float>(engine::random::next() % 10));
    // The manager's layers are in its own space, which the decorate layer moves.
    DecorateManager* manager = DecorateManager::getInstance();
    manager->addDecoration(topping, kPizzaLayer, "", manager->convertToNodeSpace(location), kToppingZOrder);
    AudioHelp::getInstance()->playSelectedEffect();
}

void DecorateScene::onDecorateOK() { BoxSceneSteps::bringStripsBack(m_pItemScrollView, m_pTypeScrollView); }
