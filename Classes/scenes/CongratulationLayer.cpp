/*
 * Plays the award as a chain in which the end of each animation starts the next stage. init lays
 * out the pieces in their starting state and grows the bar, then _popTrophy, _dropTitle and
 * _flutter follow in that order, and the title's sequence finally removes the layer. The layer
 * keeps no pointers to its sprites, so each stage passes on those the later ones need.
 */
#include "scenes/CongratulationLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Depends/Utils/ModalTouch.h"
#include "VisibleSize.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"

namespace {
engine::Sprite* placed(engine::Node* parent, const char* picture, float x, float y)
{
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(picture);
    PKVisibleRect::setPositionAdapted(sprite, x, y, kBorderDesign, kBorderDesign);
    parent->addChild(sprite);
    return sprite;
}
} // namespace

bool CongratulationLayer::init()
{
    if (!Layer::init()) return false;
    ModalTouch::swallowAll(this);
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150)));
    // Created before the trophy, so with equal z-orders the glow is drawn behind it.
    engine::Sprite* glow = placed(this, kGlowPicture, 480, 300);
    glow->setOpacity(0);
    engine::Sprite* trophy = placed(this, kTrophyPicture, 480, 200);
    // Makes the trophy grow upwards from its foot, which now stands at the point given above.
    trophy->setAnchorPoint({0.5f, 0.0f});
    trophy->setOpacity(0);
    trophy->setScale(0.1f);
    // Waits one visible height above its landing place, and _dropTitle lowers it by that height:
    // if the height is 640, it starts from 1090 and falls 640 to 450.
    engine::Sprite* title = placed(this, kTitlePicture, 480, visibleSize.height + kTitleLandingY);
    engine::Sprite* bar = placed(this, kBarPicture, 480, 160);
    bar->setOpacity(0);
    bar->setScale(0.1f, 0.9f);

    bar->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.05f), engine::ScaleTo::create(0.1f, 1.0f)),
        engine::CallFunc::create([this, trophy, glow, title] { _popTrophy(trophy, glow, title); })));
    return true;
}

void CongratulationLayer::_popTrophy(engine::Node* trophy, engine::Node* glow, engine::Node* title)
{
    AudioHelp::getInstance()->playEffect(kSound);
    // The bar takes 0.1 s, this pop 0.5 s, the fall 2 s and the stay 3 s, which gives the total of
    // 5.6 s.
    trophy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.1f),
                              engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))),
        engine::CallFunc::create([this, glow, title] { _dropTitle(glow, title); })));
}

void CongratulationLayer::_dropTitle(engine::Node* glow, engine::Node* title)
{
    // The first round brings the glow up from 0; later rounds swing between 180 and 255. Being
    // endless, it runs on its own beside the title's sequence.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::FadeTo::create(0.5f, 255)), engine::FadeTo::create(0.5f, 180))));
    title->runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::MoveBy::create(2.0f, {0, -visibleSize.height})),
        engine::CallFunc::create([this] { _flutter(); }), engine::DelayTime::create(kStayAfterLanding),
        engine::CallFunc::create([this] { removeFromParent(); })));
}

void CongratulationLayer::_flutter()
{
    engine::Sprite* ribbon = placed(this, kRibbonPicture, 480, 350);
    // A duration of zero makes each change a jump. The single factor applies to both axes, so the
    // ribbon appears turned by 180 degrees for 0.3 s, then upright for 0.3 s.
    ribbon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.0f, -1.0f), engine::DelayTime::create(0.3f),
                                 engine::ScaleTo::create(0.0f, 1.0f), engine::DelayTime::create(0.3f))));
    SceneFiles::addParticle(this, kRibbonParticle, PKVisibleRect::getPositionAdapted({500, 450}, kBorderDesign,
                                                                                     kBorderDesign));
}
