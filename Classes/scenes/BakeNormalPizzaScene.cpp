/*
 * Runs the baking step: the player drags a shovel with a raw pizza into the oven, waits, then
 * drags the baked pizza onto a plate. The drag callbacks choose the stage from m_bZoomed and
 * m_bBaked, leading from _putIntoOven through _doBake and _showPlate to _serve. Touch on the
 * shovel is switched off during every automatic movement and is turned on again by the callback
 * that ends it, except after serving. The raw and ripe pizzas are two nodes on the same blade, so
 * both follow the shovel.
 */
#include "scenes/BakeNormalPizzaScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "managers/AudioHelp.h"
#include "managers/GameUIEvent.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/HandOverPicture.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneWrapper.h"

namespace {
// Serves both as the shovel's action point and as the position of both pizza nodes on the blade,
// so the tested point and the pizza stay together.
const engine::Vec2 kShovelBlade(265.0f, 636.0f);
constexpr int kGuideZOrder = 10;
constexpr int kRipeZOrder = 5;
constexpr int kFinishParticleZOrder = 10;
constexpr float kZoom = 1.3f;
// The fire shows only where the mask's alpha is above one half.
constexpr float kStencilThreshold = 0.5f;

engine::Vec2 visibleCentre() { return engine::Vec2(visibleSize.width / 2.0f, visibleSize.height / 2.0f); }

// A hand-over picture, left out when it cannot be read.
void addHandOver(engine::Node* parent, const char* name)
{
    if (engine::Sprite* picture = HandOverPicture::load(MakeNormalPizzaScene::handOverPath(name)))
        parent->addChild(picture);
}
} // namespace

engine::Scene* BakeNormalPizzaScene::scene() { return wrapInScene<BakeNormalPizzaScene>(); }

BakeNormalPizzaScene* BakeNormalPizzaScene::create() { return engine::createWithInit<BakeNormalPizzaScene>(); }

void BakeNormalPizzaScene::_initData()
{
    setExPath("content/make/normal/");
    // Step 1 makes the Next button lead to the decorating scene. The router gets the same value at
    // once.
    m_nNextStep = 1;
    GameUIEvent::getInstance()->m_nNextStep = 1;
}

engine::Rect BakeNormalPizzaScene::ovenSquare() const
{
    // A 200 by 200 square around the centre. For a visible size of 960 by 640 it covers x from 380
    // to 580 and y from 220 to 420.
    return engine::Rect(visibleSize.width / 2.0f - 100.0f, visibleSize.height / 2.0f - 100.0f, 200.0f, 200.0f);
}

bool BakeNormalPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    if (engine::Sprite* background = AssetCheck::loadSprite(localPath("oven_bg.jpg"))) {
        background->setPosition(visibleCentre());
        m_pBGLayer->addChild(background);
    }
    // Unlike the background, the oven is used without a null check, and it later becomes the
    // parent of the fire, hence the loader that falls back to an empty sprite.
    m_pOvenSprite = AssetCheck::loadSpriteOrEmpty(localPath("oven.png"));
    m_pOvenSprite->setPosition(visibleCentre());
    m_pBGLayer->addChild(m_pOvenSprite);

    m_pSholve = _createDrageNode(localPath("make/pizza_shovel0.png"), true);
    if (!m_pSholve) return false;
    m_pContentLayer->addChild(m_pSholve);
    PKVisibleRect::setPositionAdapted(m_pSholve, -300.0f, 0.0f, kBorderDesign, kBorderDesign);
    // Locked while the shovel slides in, so a drag can't fight with the running move.
    m_pSholve->setTouchEnabled(false);
    m_pSholve->setActionPoint(kShovelBlade);
    engine::Sprite* blade = m_pSholve->getDragSprite();

    m_pPizza = engine::Node::create();
    m_pPizza->setPosition(kShovelBlade);
    blade->addChild(m_pPizza);
    // The order of adding is the drawing order: crust at the bottom, then cheese, then decoration.
    if (engine::Sprite* crust = AssetCheck::loadSprite(localPath("make/finish_pie.png"))) m_pPizza->addChild(crust);
    addHandOver(m_pPizza, MakeNormalPizzaScene::kCheesePicture);
    addHandOver(m_pPizza, MakeNormalPizzaScene::kDecorationPicture);

    // Lasts one second, like the turn and scaling of the blade below. Keep the two equal, because
    // the callback after the blade's actions takes the shovel as having arrived.
    m_pSholve->runAction(engine::MoveBy::create(1.0f, engine::Vec2(600.0f, 100.0f)));
    blade->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(1.0f, 87.0f), engine::ScaleTo::create(1.0f, 0.33f, 0.66f)),
        engine::CallFunc::create([this] {
            m_pSholve->setOrgPositionDefault();
            m_pSholve->setTouchEnabled(true);
            // The guide layer is created further down in init, but this callback runs about a
            // second later, when the member is already set. The hint leads from the shovel's
            // resting place to the oven.
            if (m_pGuideLayer) m_pGuideLayer->showGuideMove(m_pSholve->getPosition(), visibleCentre(), 0.0f);
            AudioHelp::getInstance()->playEffect("vo_drag2oven.mp3");
        })));

    engine::Sprite* mask = AssetCheck::loadSprite(localPath("oven_mask.png"));
    m_pFireClip = engine::ClippingNode::create(mask);
    if (m_pFireClip) {
        m_pFireClip->setAlphaThreshold(kStencilThreshold);
        m_pFireClip->setPosition(470.0f, 370.0f);
        m_pOvenSprite->addChild(m_pFireClip);
        SceneFiles::addParticle(m_pFireClip, "particle/fire.plist", engine::Vec2(0.0f, 30.0f));
    }

    // Stays empty until baking starts. It is a separate node so that the ripe picture can fade in
    // over the raw one.
    m_pRipePizza = engine::Node::create();
    m_pRipePizza->setPosition(kShovelBlade);
    blade->addChild(m_pRipePizza);

    m_pGuideLayer = GuideLayer::create();
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);
    return true;
}

void BakeNormalPizzaScene::dragNodeTouchBegin(DragNode* node, engine::Vec2) { node->setLocalZOrder(10); }

void BakeNormalPizzaScene::dragNodeTouchMoved(DragNode* node, engine::Vec2)
{
    if (node != m_pSholve) return;
    engine::Sprite* blade = m_pSholve->getDragSprite();
    if (!m_bBaked) {
        // Move events keep coming during a drag, so the flag lets the 1.3 zoom happen once;
        // otherwise ScaleBy would enlarge the blade again each time.
        if (m_bZoomed) return;
        m_bZoomed = true;
        blade->runAction(engine::ScaleBy::create(0.3f, kZoom));
        m_pBGLayer->runAction(engine::ScaleTo::create(0.3f, kZoom));
        return;
    }
    // Once baked, dragging brings the blade back from the squeezed 0.2 by 0.5 it had in the oven.
    // These are absolute values, so repeating them on every move does no harm.
    blade->setScale(1.0f);
    m_pRipePizza->setRotation(-120.0f);
    m_pRipePizza->setScale(1.09f, 1.36f);
}

void BakeNormalPizzaScene::dragNodeTouchEnded(DragNode* node, engine::Vec2 point)
{
    if (node != m_pSholve) return;
    if (!m_bBaked) {
        // Without a single move the shovel is sent back. After a move, a release outside the oven
        // square triggers nothing here, and the player can try again.
        if (!m_bZoomed) m_pSholve->back(0);
        else if (ovenSquare().containsPoint(point)) _putIntoOven();
        return;
    }
    // Reached only when baked; the plate pointer is tested first because it is null until
    // _showPlate has run.
    if (m_pPlate && kitchen::worldBox(m_pPlate).containsPoint(point)) _serve();
}

// A click gets the same treatment as a release at that point.
void BakeNormalPizzaScene::dragNodeClicked(DragNode* node, engine::Vec2 point) { dragNodeTouchEnded(node, point); }

void BakeNormalPizzaScene::_putIntoOven()
{
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    // Stays off through the whole bake; the plate's arrival turns it on again.
    m_pSholve->setTouchEnabled(false);
    PKVisibleRect::setPosition(m_pSholve, 410.0f, 260.0f, kBorderDesign, kBorderDesign);
    engine::Sprite* blade = m_pSholve->getDragSprite();
    // A zoom still running would go on changing the scale and overwrite the pose set below.
    blade->stopAllActions();
    blade->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    blade->setRotation(90.0f);
    blade->setScale(0.2f, 0.5f);
    // Undoes the raise to 10 from the start of the drag. The oven front is added afterwards at the
    // same z order, so it covers the shovel and the pizza seems to be inside.
    m_pSholve->setLocalZOrder(0);
    m_pOvenFront = AssetCheck::loadSprite(localPath("oven2.png"));
    if (m_pOvenFront) {
        m_pOvenFront->setPosition(visibleCentre());
        // Matches the zoom the background was given, so the front lines up with the oven behind
        // it.
        m_pOvenFront->setScale(kZoom);
        m_pContentLayer->addChild(m_pOvenFront);
    }
    m_pPizza->setScale(0.9f);
    m_pRipePizza->setRotation(-120.0f);
    m_pRipePizza->setScale(1.09f, 1.36f);
    AudioHelp::getInstance()->playEffect("vo_wait_seconds.mp3");
    _doBake(0.0f);
}

void BakeNormalPizzaScene::_doBake(float)
{
    // Lifts the ripe node over the raw one, whose z order is still 0, so the fade covers the raw
    // pizza.
    m_pRipePizza->setLocalZOrder(kRipeZOrder);
    engine::Sprite* crust = AssetCheck::loadSprite(localPath("pizza.png"));
    if (crust) {
        // Starts invisible so that FadeIn has the full range to cross; the crust takes three
        // seconds and the toppings one.
        crust->setOpacity(0);
        m_pRipePizza->addChild(crust);
        crust->runAction(engine::FadeIn::create(3.0f));
    }
    if (engine::Sprite* toppings =
            HandOverPicture::load(MakeNormalPizzaScene::handOverPath(MakeNormalPizzaScene::kRipeDecorationPicture))) {
        toppings->setPosition(0.0f, 28.0f);
        toppings->setOpacity(0);
        toppings->setScale(0.9f, 0.6f);
        m_pRipePizza->addChild(toppings);
        toppings->runAction(engine::FadeIn::create(1.0f));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kBakeTime), engine::CallFunc::create([this] {
                                           // Only the pictures go; the empty raw node stays on the
                                           // blade.
                                           m_pPizza->removeAllChildren();
                                           m_bBaked = true;
                                           AudioHelp::getInstance()->playEffect("vo_bake_finish.mp3");
                                           _showPlate();
                                       })));
}

void BakeNormalPizzaScene::_showPlate()
{
    m_pPlate = AssetCheck::loadSpriteOrEmpty(localPath("bottom.png"));
    m_pContentLayer->addChild(m_pPlate);
    // Starts one visible width to the right of its goal: before adaptation, width + 750 less the
    // width moved leaves 750.
    PKVisibleRect::setPositionAdapted(m_pPlate, visibleSize.width + 750.0f, 300.0f, kBorderDesign, kBorderDesign);
    // The shovel stays untouchable until the plate is in place: one bake and one plate per visit.
    m_bBaked = false;
    m_pPlate->setScale(0.8f);
    m_pPlate->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.0f, engine::Vec2(-visibleSize.width, 0.0f)), engine::CallFunc::create([this] {
            m_bBaked = true;
            m_pSholve->setTouchEnabled(true);
        })));
}

void BakeNormalPizzaScene::_serve()
{
    m_pRipePizza->setScale(1.0f);
    m_pRipePizza->setRotation(0.0f);
    // m_bBaked stays true from here on, so the lock is what keeps another release from serving
    // twice.
    m_pSholve->setTouchEnabled(false);
    // removeFromParent drops the parent's reference, which could be the last one. The extra retain
    // keeps the node alive until the plate holds it, and the release below balances it.
    m_pRipePizza->retain();
    m_pRipePizza->removeFromParent();
    const engine::Size plate = m_pPlate->getContentSize();
    // Positions are now relative to the plate, so half its size puts the pizza in the middle, and
    // the plate carries it along from here.
    m_pRipePizza->setPosition(plate.width / 2.0f, plate.height / 2.0f);
    m_pPlate->addChild(m_pRipePizza);
    m_pRipePizza->release();
    m_pPlate->setScale(1.0f);
    // The half-second wait and half-second move add up to the one second the shovel takes to
    // leave. The Next button is asked for only after that, so the player can't go on before the
    // pizza is served.
    m_pPlate->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.5f, engine::Vec2(visibleSize.width / 2.0f, 0.4f * visibleSize.height)),
        engine::CallFunc::create([this] {
            AudioHelp::getInstance()->playEffect("done.mp3");
            SceneFiles::addParticle(m_pUILayer, "particle/finish.plist", visibleCentre(), kFinishParticleZOrder);
            if (m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
        })));
    // Reverses the entrance: the shovel moves left by 600 plus the visible width, which is 1560
    // for a width of 960, while the blade turns back by the same 87 degrees.
    m_pSholve->runAction(engine::MoveBy::create(1.0f, engine::Vec2(-600.0f - visibleSize.width, 100.0f)));
    m_pSholve->getDragSprite()->runAction(
        engine::Spawn::create(engine::RotateBy::create(1.0f, -87.0f), engine::ScaleTo::create(1.0f, 1.0f)));
}
