/*
 * Fills a modal layer in two steps: init adds only the veil and the touch block, then the creator
 * calls showChooseFrosing or showChooseIcing to drop in a title and slide in the items. Each item
 * is tagged with its number and routes its tap to _onItemCallback, which latches m_bChosen and
 * runs the delayed report and removal on the layer itself.
 */
#include "scenes/ChooseLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Depends/Utils/ModalTouch.h"
#include "Unit/LockItem.h"
#include "VisibleSize.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "scenes/SceneFiles.h"

ChooseLayer* ChooseLayer::create() { return engine::createWithInit<ChooseLayer>(); }

bool ChooseLayer::init()
{
    if (!Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 160)));
    ModalTouch::swallowAll(this);
    return true;
}

void ChooseLayer::_showTitle(const std::string& picture, float startY)
{
    engine::Sprite* title = AssetCheck::loadSpriteOrEmpty(picture);
    addChild(title);
    PKVisibleRect::setPosition(title, 480, startY, kBorderDesign, kBorderBottom);
    // The title falls by 600 from startY: frostings start at 1100 and land at 500, icings start at
    // 1200 and land at 600.
    title->runAction(engine::EaseBackOut::create(engine::MoveBy::create(1.0f, {0, -600})));
}

void ChooseLayer::_addItem(int number, const std::string& picture, const std::string& background,
                           const engine::Vec2& at)
{
    LockItem* item = LockItem::create();
    if (!background.empty()) item->setBg(background);
    item->initWithName(picture, "", false);
    addChild(item);
    item->m_itemTouchEndedCallback = [this](LockItem* tapped) { _onItemCallback(tapped); };
    // Starts one visible width to the right of its place; the move below takes back exactly that
    // width.
    PKVisibleRect::setPosition(item, at.x + visibleSize.width, at.y, kBorderDesign, kBorderDesign);
    item->setItemTouchEnable(false);
    // Item 0 sets off after 0.5 s and item 5 after 2.0 s, so the last icing becomes tappable at
    // 3.0 s.
    item->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f + 0.3f * float(number)),
        engine::EaseBounceOut::create(engine::MoveBy::create(1.0f, {-visibleSize.width, 0})),
        engine::CallFunc::create([item] { item->setItemTouchEnable(true); })));
    item->setTag(number);
}

void ChooseLayer::showChooseFrosing()
{
    _showTitle(kFrostingTitle, 1100);
    for (int i = 0; i < kFrostingCount; ++i)
        _addItem(i, "content/common/make/frosting_" + std::to_string(i) + ".png", kFrostingBackground,
                 {200.0f + 273.0f * float(i), 260.0f});
}

void ChooseLayer::showChooseIcing()
{
    _showTitle(kIcingTitle, 1200);
    // Three to a row, using integer division: icing 4 is in column 1 of row 1, at x 500 and y 200.
    for (int i = 0; i < kIcingCount; ++i)
        _addItem(i, "content/common/make/icing_" + std::to_string(i) + ".png", "",
                 {230.0f + 270.0f * float(i % 3), 400.0f - 200.0f * float(i / 3)});
}

void ChooseLayer::_onItemCallback(LockItem* item)
{
    // Other items stay tappable during the delay, so the flag keeps a second tap from starting
    // another report.
    if (m_bChosen) return;
    m_bChosen = true;
    SceneFiles::addParticle(item, kSparkle, engine::Vec2::ZERO);
    const int number = item->getTag();
    runAction(engine::Sequence::create(engine::DelayTime::create(kPickDelay), engine::CallFunc::create([this, number] {
                                           // Called before the removal, which may destroy the
                                           // layer and this callback with it.
                                           if (m_pickCallback) m_pickCallback(number);
                                           removeFromParent();
                                       })));
}
