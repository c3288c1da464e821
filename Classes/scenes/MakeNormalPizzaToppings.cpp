// Toppings: a category strip, the chosen category's item strip, and taps on the pizza that place the chosen item,
// raw on the pizza and baked in a hidden twin layer.
#include <algorithm>
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemScrollView.h"
#include "Unit/TouchLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Random.h"
#include "engine/event/Touch.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace {
constexpr const char* kStep = "normalIngrident";
// The categories whose items are placed by taps, in the order of m_bTapGuideShown.
constexpr const char* kTapCategories[] = {"meat", "fruit", "vegetable"};
constexpr int kPraiseCall = 6;
// Taps count within this distance, less half the picture's smaller side, of a point 10 above the pan's centre.
constexpr float kPizzaRadius = 230.0f;
const engine::Vec2 kPizzaCentreOffset(0.0f, 10.0f);

// Returns the category's place in the table, or -1 for one whose items are not placed by taps. The
// result also indexes m_bTapGuideShown, so the table, that array and the 3 in the loop have to
// change together.
int tapCategory(const std::string& typeName)
{
    for (int i = 0; i < 3; ++i)
        if (typeName == kTapCategories[i]) return i;
    return -1;
}

std::string toppingPath(const char* stage, const std::string& typeName, int item)
{
    // For example, stage "beforbake", type "meat" and item 3 give
    // "content/category/beforbake/meat/3.png".
    return std::string("content/category/") + stage + "/" + typeName + "/" + std::to_string(item) + ".png";
}

// Moves the strip by `delta` in 0.5 s, then removes it and forgets it.
template <typename Strip>
void leaveAndForget(Strip*& strip, const engine::Vec2& delta)
{
    if (!strip) return;
    // The address of the caller's own pointer, used again when the move ends 0.5 s later. The
    // argument must therefore be a member that lives that long, not a local variable.
    Strip** slot = &strip;
    Strip* leaving = strip;
    leaving->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, delta),
                                                engine::CallFunc::create([slot, leaving] {
                                                    leaving->removeFromParent();
                                                    // Clears the pointer only if it still holds the
                                                    // strip that left; a newer strip stored there
                                                    // meanwhile is kept.
                                                    if (*slot == leaving) *slot = nullptr;
                                                })));
}
} // namespace

void MakeNormalPizzaScene::_showDecorations()
{
    m_pDecorationLayer = engine::Node::create();
    m_pContentLayer->addChild(m_pDecorationLayer);
    // With the layer's origin on the pan, the toppings' positions are relative to the pan.
    if (m_pPan) m_pDecorationLayer->setPosition(m_pPan->getPosition());
    if (m_pRipeDecorationLayer) m_pRipeDecorationLayer->release();
    m_pRipeDecorationLayer = engine::Node::create();
    // A new node without a parent would be freed at the end of the frame; the destructor or the
    // next call of this method releases it.
    m_pRipeDecorationLayer->retain();

    m_pTypeScrollView = DecTypeScrollView::createWithSize(engine::Size(240.0f, 480.0f));
    if (m_pTypeScrollView) {
        m_pUILayer->addChild(m_pTypeScrollView);
        const float height = m_pTypeScrollView->getContentSize().height;
        // Starts half a visible width left of its place, and the move below brings it in by the
        // same amount. A height of 480 gives y = 80 - 50 + 30 = 60.
        PKVisibleRect::setPositionAdapted(m_pTypeScrollView, -10.0f - visibleSize.width / 2.0f,
                                          (640.0f - height) / 2.0f - 50.0f + 30.0f, kBorderLeft, kBorderDesign);
        m_pTypeScrollView->m_typeSelectedCallback = [this](int index, DecorateTypeConfigData type, bool selected) {
            _onTypeCallback(index, type, selected);
        };
        m_pTypeScrollView->m_sPath = "content/make/normal/";
        m_pTypeScrollView->m_sBgPath = localPath("box.png");
        m_pTypeScrollView->setLocalZOrder(1);
        m_pTypeScrollView->setDirection(DecTypeScrollView::VERTICAL);
        // The first voice line comes at 1.5 s, when the strip has arrived, and the second at 3.5
        // s.
        m_pTypeScrollView->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::EaseBackIn::create(engine::MoveBy::create(1.0f, engine::Vec2(visibleSize.width / 2.0f, 0.0f))),
            engine::CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_dec_choose.mp3"); }),
            engine::DelayTime::create(2.0f),
            engine::CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_add_food_pizza.mp3"); })));
        m_pTypeScrollView->setSingleAsset(true);
        m_pTypeScrollView->setMargin(-20.0f);
        m_pTypeScrollView->setSelectedAnimate(true);
        m_pTypeScrollView->loadType(ConfigManager::getInstance()->getDecorateType(kStep));
        m_pTypeScrollView->setScale(0.8f);
    }

    m_pTouchLayer = TouchLayer::create();
    if (m_pTouchLayer) {
        m_pUILayer->addChild(m_pTouchLayer);
        m_pTouchLayer->m_beganCallback = [this](engine::Touch* touch, engine::Event* event) { TouchBegan(touch, event); };
        m_pTouchLayer->m_endedCallback = [this](engine::Touch* touch, engine::Event* event) { TouchEnded(touch, event); };
    }
    std::fill(std::begin(m_bTapGuideShown), std::end(m_bTapGuideShown), false);
}

void MakeNormalPizzaScene::_onTypeCallback(int, DecorateTypeConfigData type, bool selected)
{
    m_sDecTypeName = type.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    const DecorateConfigData data = ConfigManager::getInstance()->getDecorateFile(m_sDecTypeName);
    m_sTypeName = data.typeName;
    // The old number belongs to the previous category; at -1, taps place nothing until an item is
    // chosen.
    m_nItemIndex = -1;
    if (!selected) {
        m_sTypeName.clear();
        leaveAndForget(m_pItemScrollView, engine::Vec2(-150.0f, 0.0f));
        return;
    }
    const std::string iconFolder = "content/category/" + m_sTypeName + "_icon/";
    // One strip serves all categories: it is created on the first choice and afterwards only
    // refilled.
    if (!m_pItemScrollView) {
        m_pItemScrollView = ItemScrollView::createWithSize(engine::Size(260.0f, 425.0f), false);
        if (!m_pItemScrollView) return;
        m_pUILayer->addChild(m_pItemScrollView);
    }
    m_pItemScrollView->m_decorateData = data;
    m_pItemScrollView->m_sBgPath = localPath("frame.png");
    m_pItemScrollView->setDirection(ItemScrollView::VERTICAL);
    m_pItemScrollView->m_itemSelectedCallback = [this](int number, int kind, DecorateConfigData record) {
        _onDecorationCallback(number, kind, record);
    };
    // Also cancels a departure under way. If a category is chosen within 0.5 s of a deselection,
    // the strip still exists, and without this the pending removal would take it away just after
    // it was refilled.
    m_pItemScrollView->stopAllActions();
    m_pItemScrollView->setMargin(10.0f);
    // X and Y only: a depth scale of 0 would leave the strip's cells without an inverse transform for their hit
    // tests, and the scale-to below grows X and Y alone.
    m_pItemScrollView->setScale(0.0f, 0.0f);
    PKVisibleRect::setPositionAdapted(m_pItemScrollView, -20.0f, 87.0f, kBorderLeft, kBorderDesign);
    // Both actions run at once: the strip grows in 0.2 s while it slides right for 0.5 s. The 150
    // matches the distance it travels left on deselection.
    m_pItemScrollView->runAction(engine::MoveBy::create(0.5f, engine::Vec2(150.0f, 0.0f)));
    m_pItemScrollView->runAction(engine::ScaleTo::create(0.2f, 0.85f));
    m_pItemScrollView->m_sIconPath = iconFolder;
    m_pItemScrollView->m_sCellSelectedPath = "content/category/icon/c.png";
    m_pItemScrollView->setMargin(30.0f);
    m_pItemScrollView->reloadData(true);
}

void MakeNormalPizzaScene::_onDecorationCallback(int number, int, DecorateConfigData data)
{
    AudioHelp::getInstance()->playSelectedEffect();
    m_nItemIndex = number;
    // Taps are switched off first and come back on only for the three tap categories. An item of
    // another category just counts towards the praise.
    m_bTapMode = false;
    const int category = tapCategory(data.typeName);
    if (category < 0) {
        _playEffectNice(0);
        return;
    }
    m_bTapMode = true;
    // The hint is shown once per category; _showDecorations resets the flags.
    if (!m_bTapGuideShown[category]) {
        if (m_pGuideLayer)
            m_pGuideLayer->showGuideTap(engine::Vec2(0.6f * visibleSize.width, 0.5f * visibleSize.height), 0.0f);
        m_bTapGuideShown[category] = true;
    }
}

void MakeNormalPizzaScene::TouchBegan(engine::Touch*, engine::Event*) {}

void MakeNormalPizzaScene::TouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!m_bTapMode || m_nItemIndex < 0 || !m_pPan || !m_pDecorationLayer || !m_pRipeDecorationLayer) return;
    const engine::Vec2 p = touch->getLocation();
    const std::string raw = toppingPath("beforbake", m_sTypeName, m_nItemIndex);
    const std::string baked = toppingPath("afterbake", m_sTypeName, m_nItemIndex);
    // Both pictures or neither.
    if (!AssetCheck::exists(raw) || !AssetCheck::exists(baked)) return;
    engine::Sprite* topping = AssetCheck::loadSprite(raw);
    if (!topping) return;
    const engine::Size size = topping->getContentSize();
    // The larger the picture, the closer to the centre it must be placed. A picture of 80 by 60
    // gives r = 230 - 30 = 200.
    const int r = static_cast<int>(kPizzaRadius - std::min(size.width, size.height) / 2.0f);
    const engine::Vec2 d = p - m_pPan->getPosition() - kPizzaCentreOffset;
    const float radius = static_cast<float>(r);
    // Compares squares, which saves the root. With the pan at (500, 300) the centre is (500, 310);
    // a tap at (620, 470) is (120, 160) away, and 14400 + 25600 = 40000 equals 200 squared, so it
    // still counts.
    if (d.x * d.x + d.y * d.y > radius * radius) return;
    if (tapCategory(m_sTypeName) < 0) return;
    // Loaded before either layer changes, so a failure here leaves the raw and the baked pizza
    // alike.
    engine::Sprite* twin = AssetCheck::loadSprite(baked);
    if (!twin) return;
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();

    // One of ten angles from 0 to 180 degrees in steps of 20, shared by both pictures.
    const float angle = static_cast<float>(engine::random::next() % 10u) * 20.0f;
    topping->setRotation(angle);
    topping->setPosition(m_pDecorationLayer->convertToNodeSpace(p));
    m_pDecorationLayer->addChild(topping);
    twin->setRotation(angle);
    // Copies the converted position instead of converting again: the hidden layer is in no scene
    // graph and has no place on screen to convert from. Both layers thus hold the same local
    // coordinates.
    twin->setPosition(topping->getPosition());
    m_pRipeDecorationLayer->addChild(twin);
    AudioHelp::getInstance()->playSelectedEffect();
    _playEffectNice(0);
}

void MakeNormalPizzaScene::_playEffectNice(float)
{
    // Only the sixth call plays a sound. The count runs across scenes, and both placed toppings
    // and chosen items outside the tap categories raise it.
    if (++praiseCount() != kPraiseCall) return;
    // Remainders 51 to 99 pick the first sound and 0 to 50 the second, so the chances are nearly
    // even.
    AudioHelp::getInstance()->playEffect(engine::random::next() % 100u > 50u ? "nice.mp3" : "fantastic.mp3");
}

void MakeNormalPizzaScene::_removeDecorations()
{
    // Only the strips leave; the two topping layers stay, as they hold the finished decoration.
    const engine::Vec2 away(-visibleSize.width / 2.0f, 0.0f);
    leaveAndForget(m_pTypeScrollView, away);
    leaveAndForget(m_pItemScrollView, away);
}
