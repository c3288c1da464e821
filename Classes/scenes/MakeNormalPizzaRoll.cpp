// Rolling: flour dusted on the table, the dough tipped out of the bowl, rolled into a sheet and carried into the
// pan.
#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Waves.h"
#include "engine/base/Log.h"
#include "managers/AudioHelp.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr float kTableX = 480.0f, kTableY = 320.0f;
constexpr float kPanX = 300.0f, kPanY = 320.0f;
constexpr float kPanStartScale = 0.7f;
// Shared by the growing sheet, the shrunken sheet and the draggable dough, so that one can replace
// another without a jump in size.
constexpr float kSheetStartScale = 0.7f;
constexpr float kLiftedScale = 0.72f;
constexpr int kToolZOrder = 10;
constexpr int kBagZOrder = 10;
constexpr int kSpeckZOrder = 5;
constexpr int kSpecks = 6;

// One gentle wave along both axes. It is run on the dough's grid node and so bends whatever dough
// picture is inside.
engine::Waves* doughWaves(float duration)
{
    return engine::Waves::create(duration, engine::Size(10.0f, 10.0f), 1, 5.0f, true, true);
}
} // namespace

// The dust is added before the grid and so lies under the dough. Ball and sheet share the grid,
// which lets them ripple and move as one. Both are visible when this returns; _finishMix hides
// them.
void MakeNormalPizzaScene::_createRollUI()
{
    m_pFlourDust = AssetCheck::loadSpriteOrEmpty(localPath("make/powder.png"));
    m_pContentLayer->addChild(m_pFlourDust);
    kitchen::placeAt(m_pFlourDust, kTableX, kTableY);
    m_pDoughGrid = engine::NodeGrid::create();
    m_pContentLayer->addChild(m_pDoughGrid);
    kitchen::placeAt(m_pDoughGrid, kTableX, kTableY);
    m_pDoughBall = AssetCheck::loadSpriteOrEmpty(localPath("make/dough0.png"));
    m_pDoughGrid->addChild(m_pDoughBall);
    m_pDough = AssetCheck::loadSpriteOrEmpty(localPath("make/dough2.png"));
    m_pDoughGrid->addChild(m_pDough);
}

// Three effects run side by side: the bag shaking out flour, small specks popping up, and the dust
// fading in on the table. A missing bag picture leaves out only the first.
void MakeNormalPizzaScene::_showSpreadFlour()
{
    const float width = visibleSize.width;
    if (engine::Sprite* bag = AssetCheck::loadSprite(localPath("make/flour_h.png"))) {
        m_pContentLayer->addChild(bag, kBagZOrder);
        kitchen::placeAt(bag, kTableX + width, kTableY);
        engine::BezierConfig path;
        path.controlPoint_1 = kitchen::designPoint(200.0f, 200.0f);
        path.controlPoint_2 = kitchen::designPoint(900.0f, 400.0f);
        path.endPosition = kitchen::designPoint(800.0f, 900.0f);
        // The emitter is a child of the bag and follows its moves. It stays hidden until the bag
        // has come in and turned over, 1.5 seconds after the start.
        engine::ParticleSystemQuad* dust =
            SceneFiles::addParticle(bag, "particle/flour2.plist", engine::Vec2(62.0f, 277.0f));
        if (dust) dust->setVisible(false);
        // Varies how far the bag swings to the left: 0 gives -500 and 9 gives -320.
        const int r = kitchen::randomBelow(10);
        // The middle step lasts as long as its longest part, the one-second hop, although the turn
        // and the two moves end sooner. The curve then leads to a fixed end point, wherever the
        // bag has got to.
        bag->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(-width, 0.0f)),
            engine::Spawn::create(engine::JumpBy::create(1.0f, engine::Vec2::ZERO, 30.0f, 2),
                                  engine::RotateBy::create(0.5f, -140.0f),
                                  engine::Sequence::create(
                                      engine::MoveBy::create(0.3f, engine::Vec2(200.0f, 300.0f)),
                                      engine::MoveBy::create(0.5f, engine::Vec2(20.0f * r - 500.0f, -200.0f)))),
            engine::CallFunc::create([dust] {
                if (dust) dust->setVisible(true);
            }),
            engine::ScaleTo::create(0.3f, 1.1f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f),
            engine::BezierTo::create(0.5f, path), engine::CallFunc::create([dust] {
                if (dust) dust->removeFromParent();
            })));
    }
    for (int i = 0; i < kSpecks; ++i) {
        const int a = kitchen::randomBelow(50);
        const int b = kitchen::randomBelow(50);
        const int c = kitchen::randomBelow(10);
        engine::Sprite* speck = AssetCheck::loadSprite(localPath("make/powder0.png"));
        if (!speck) continue;
        m_pContentLayer->addChild(speck, kSpeckZOrder);
        // With numbers from 0 to 49 the specks land between 200 and 690 across and between 100 and
        // 590 up.
        kitchen::placeAt(speck, 200.0f + 10.0f * a, 100.0f + 10.0f * b);
        speck->setOpacity(0);
        // The first specks can appear at 1.5 seconds, just as the bag's flour starts, and the
        // latest at 2.4. Each one removes itself after fading, so none has to be kept track of.
        speck->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f + c / 10.0f), engine::FadeIn::create(0.5f),
            engine::Spawn::create(engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.3f, 2.0f)),
            engine::RemoveSelf::create()));
    }
    // The dust is full after four seconds, the moment at which _finishMix goes on to _pourDough.
    m_pFlourDust->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::FadeIn::create(2.0f)));
}

// Bowl and batter share their first two steps and so come in and tilt together. The batter then
// slides out alone and is exchanged for the dough ball after 1.3 seconds, while the bowl turns
// back and leaves until 2.2 seconds.
void MakeNormalPizzaScene::_pourDough()
{
    const float width = visibleSize.width;
    if (m_pBowl) {
        m_pBowl->setLocalZOrder(5);
        m_pBowl->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(width - 100.0f, 50.0f)),
            engine::RotateBy::create(0.3f, engine::Vec3(0.0f, 40.0f, 0.0f)), engine::DelayTime::create(0.3f),
            engine::MoveBy::create(0.3f, engine::Vec2(-200.0f, 0.0f)),
            engine::RotateBy::create(0.3f, engine::Vec3(0.0f, -40.0f, 0.0f)),
            engine::MoveBy::create(0.5f, engine::Vec2(-width, 0.0f)), engine::CallFunc::create([this] {
                m_pBowl->removeFromParent();
                // Cleared together with the removal, because other methods test this pointer
                // before they use the bowl.
                m_pBowl = nullptr;
            })));
    }
    if (m_pBowlContent) {
        m_pBowlContent->setLocalZOrder(6);
        m_pBowlContent->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(width - 100.0f, 50.0f)),
            engine::RotateBy::create(0.3f, engine::Vec3(0.0f, 40.0f, 0.0f)),
            engine::MoveBy::create(0.5f, engine::Vec2(50.0f, -30.0f)), engine::CallFunc::create([this] {
                m_pDoughBall->setOpacity(255);
                m_pBowlContent->removeFromParent();
                m_pBowlContent = nullptr;
            })));
    }
    // This order counts only inside the grid, where it puts the ball in front of the sheet.
    m_pDoughBall->setLocalZOrder(7);
}

void MakeNormalPizzaScene::_showRollTool()
{
    AudioHelp::getInstance()->playEffect("vo_roll_dough.mp3");
    m_pRollingPin = _createToolOffRight("make/rolling.png", engine::Vec2(kTableX, kTableY), kToolZOrder);
    _slideInDragNode(m_pRollingPin, 0.5f);
}

// Runs until _finishRoll stops the grid's actions.
void MakeNormalPizzaScene::_rippleDough()
{
    if (m_pDoughGrid) m_pDoughGrid->runAction(engine::RepeatForever::create(doughWaves(3.0f)));
}

// The first call only starts the pin's wobble and the ripple. Each later call counts one roll: the
// ball grows by 1/300 until it reaches 1.5, then the sheet takes over and grows from 0.7 to full
// size.
void MakeNormalPizzaScene::_rollDough()
{
    if (!m_bRollStarted) {
        m_bRollStarted = true;
        m_pRollingPin->setLocalZOrder(5);
        m_pRollingPin->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 1.0f, 0.95f), engine::ScaleTo::create(0.1f, 1.0f))));
        _rippleDough();
        return;
    }
    const int n = ++m_nRollCount;
    const float scale = static_cast<float>(n / 300.0 + 1.0);
    m_pDoughBall->setScale(scale);
    engine::log("====scale === %f", scale);
    // The dust fades as the rolling goes on: roll 100 leaves an opacity of 155. The mask keeps the
    // subtraction within 0 to 255.
    if (m_pFlourDust) m_pFlourDust->setOpacity(static_cast<std::uint8_t>(255 - (n & 0xFF)));
    // Met at exactly one roll: 150 / 300 is 0.5, which has an exact binary form, so the sum is 1.5
    // without rounding.
    if (scale == 1.5f) {
        m_pDoughBall->setVisible(false);
        m_pDough->setVisible(true);
        m_pDough->setScale(kSheetStartScale);
    } else if (scale > 1.5f) {
        // Ninety rolls past kRollsToSheet give 0.3 + 0.7, the full size that ends the rolling.
        const float sheet = static_cast<float>((n - kRollsToSheet) / 300.0 + 0.7);
        m_pDough->setScale(sheet);
        engine::log("====scale2 === %f", sheet);
        if (sheet >= 1.0f) {
            m_pDough->setScale(1.0f);
            // The condition would hold for later rolls as well, so the pin is cut off here;
            // another call would run _finishRoll a second time.
            m_pRollingPin->m_bIgnoreMovedCallback = true;
            m_pRollingPin->setTouchEnabled(false);
            if (m_pFlourDust) m_pFlourDust->removeFromParent();
            m_pFlourDust = nullptr;
            m_pRollingPin->runAction(engine::MoveBy::create(0.5f, engine::Vec2(visibleSize.width, 0.0f)));
            _finishRoll();
        }
    }
}

// Exchanges the sheet for a node that can be dragged. The new one has the same picture and takes
// over the sheet's position and scale in the frame in which the grid is hidden, so the change
// isn't seen.
void MakeNormalPizzaScene::_finishRoll()
{
    // The ripple is stopped first; done after the move below has been started, this would cancel
    // that move as well.
    m_pDoughGrid->stopAllActions();
    m_pPan = AssetCheck::loadSpriteOrEmpty(localPath("make/pan.png"));
    m_pContentLayer->addChild(m_pPan);
    kitchen::placeAt(m_pPan, kPanX - visibleSize.width, kPanY);
    m_pPan->setScale(kPanStartScale);

    m_pRolledDough = _createDrageNode(localPath("make/dough2.png"), true);
    m_pContentLayer->addChild(m_pRolledDough);
    m_pRolledDough->setVisible(false);
    m_pRolledDough->setTouchEnabled(false);

    m_pDough->runAction(engine::ScaleTo::create(0.5f, kSheetStartScale));
    m_pDoughGrid->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(300.0f, 0.0f)), engine::CallFunc::create([this] {
            m_pDoughGrid->setVisible(false);
            // Both nodes are children of the content layer, so the position can be taken over as
            // it is. It must be set before setOrgPositionDefault records it.
            m_pRolledDough->setPosition(m_pDoughGrid->getPosition());
            m_pRolledDough->setScale(kSheetStartScale);
            m_pRolledDough->setVisible(true);
            m_pRolledDough->setOrgPositionDefault();
            m_pRolledDough->setTouchEnabled(true);
        })));
    // The pan arrives after 0.8 seconds and the draggable dough stands ready at 0.5, so the guide
    // points between two settled places.
    m_pPan->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::MoveBy::create(0.5f, engine::Vec2(visibleSize.width, 0.0f)),
        engine::CallFunc::create([this] {
            if (m_pGuideLayer)
                m_pGuideLayer->showGuideMove(m_pRolledDough->getPosition(), m_pPan->getPosition(), 0.0f);
        })));
}

// The slight growth from 0.7 to 0.72 makes the dough look picked up.
void MakeNormalPizzaScene::_liftRolledDough()
{
    m_pRolledDough->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, kLiftedScale)));
}

// The reverse exchange: the dragged dough is hidden and the grid takes its place above the pan,
// because the landing ripple needs the grid. The sauce stage starts once the dough has settled.
void MakeNormalPizzaScene::_addDoughPan()
{
    m_pRolledDough->setTouchEnabled(false);
    m_pRolledDough->setVisible(false);
    m_pDoughGrid->setPosition(m_pPan->getPosition() + engine::Vec2(0.0f, 150.0f));
    m_pDough->setScale(kSheetStartScale);
    m_pDoughGrid->setVisible(true);
    // The pan was added after the grid and would otherwise cover the dough.
    m_pPan->setLocalZOrder(-1);
    // Starting 150 above the pan, the dough falls 160 and springs back 10, which leaves it exactly
    // on the pan's position.
    m_pDoughGrid->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -160.0f)),
        engine::Spawn::create(doughWaves(0.5f), engine::MoveBy::create(0.3f, engine::Vec2(0.0f, 10.0f))),
        engine::CallFunc::create([this] { _createSauceUI(); })));
    // Dough and pan grow from the same 0.7 to full size in the same time, so they keep their fit
    // during the fall.
    m_pDough->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    m_pPan->runAction(engine::ScaleTo::create(0.5f, 1.0f));
}
