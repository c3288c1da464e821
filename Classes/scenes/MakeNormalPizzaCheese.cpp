// Cheese: the grater set down on the pan circles by itself; rubs of the cheese over it drop crumbs on the pizza.
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "managers/AudioHelp.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {
// Drives the cheese step from the tools sliding in to the next button. Each counted rub throws
// crumbs from the grater into a holder node placed at the pan's position, and the same rub count
// swaps the cheese's picture and finally ends the step. The ending sends the grater away, saves
// the pizza once the crumbs have stopped, and brings on the decorations.
const engine::Vec2 kCheeseHome(715.0f, 480.0f);
const engine::Vec2 kGraterHome(730.0f, 270.0f);
constexpr float kCrumbFlight = 0.5f;
constexpr int kFinishParticleZOrder = 10;
} // namespace

void MakeNormalPizzaScene::_createCheeseUI()
{
    m_pCheeseSlice = engine::Node::create();
    m_pContentLayer->addChild(m_pCheeseSlice);
    // Crumb positions are relative to this holder, so (0, 0) means the pan's position. Without a
    // pan the holder stays at its parent's origin.
    if (m_pPan) m_pCheeseSlice->setPosition(m_pPan->getPosition());
    _showCheeseIngredient();
}

void MakeNormalPizzaScene::_showCheeseIngredient()
{
    m_pCheese = _createToolOffRight("make/cheese0.png", kCheeseHome);
    m_pGrater = _createToolOffRight("make/grater.png", kGraterHome);
    // The guide is drawn from the slide's callback because the grater's position is read there;
    // before the slide ends it would still be on its way in. The members are checked again since
    // time has passed.
    _slideInDragNode(m_pGrater, 0.5f, engine::CallFunc::create([this] {
                         if (m_pGuideLayer && m_pGrater && m_pPan)
                             m_pGuideLayer->showGuideMove(m_pGrater->getPosition(), m_pPan->getPosition(), 0.0f);
                     }));
    _slideInDragNode(m_pCheese, 0.5f, engine::CallFunc::create([] {
                         AudioHelp::getInstance()->playEffect("vo_slice_cheese.mp3");
                     }));
}

// Handles one rub and does nothing unless grating is on and the holder exists, so other calls do
// not add to the count.
void MakeNormalPizzaScene::_sliceCheese()
{
    if (!isGrating() || !m_pCheeseSlice) return;
    ++m_nSliceCount;
    engine::log("====m_pCheeseSlice=%f,%f", m_pCheeseSlice->getPositionX(), m_pCheeseSlice->getPositionY());
    for (int i = 0; i < kCrumbsPerRub; ++i) {
        // The grater's action point goes through world space into the holder's space, so the
        // crumbs start at the grater wherever it is at that moment.
        const engine::Vec2 at = m_pCheeseSlice->convertToNodeSpace(m_pGrater->getWorldSpaceActionPoint());
        engine::Sprite* crumb = AssetCheck::loadSpriteOrEmpty(localPath("make/cheese_crush.png"));
        crumb->setPosition(at);
        m_pCheeseSlice->addChild(crumb);
        engine::log("=====%f,%f", at.x, at.y);
        const int a = kitchen::randomBelow(80);
        const int b = kitchen::randomBelow(10);
        const float scale = 0.5f + 0.1f * b;
        engine::FiniteTimeAction* flight = nullptr;
        // The first two crumbs fall relative to their start: u = 4 and v = 2 move one by (0, -70).
        // The others fly to a point given in the holder's space, whatever their start: u = 9 and v
        // = 9 end at (0, 0).
        if (i < 2) {
            const int u = kitchen::randomBelow(8);
            const int v = kitchen::randomBelow(8);
            flight = engine::MoveBy::create(kCrumbFlight, engine::Vec2(5.0f * u - 20.0f, -60.0f - 5.0f * v));
        } else {
            // To a random point of the pizza within 90 points of its centre.
            const int u = kitchen::randomBelow(18);
            const int v = kitchen::randomBelow(18);
            flight = engine::MoveTo::create(kCrumbFlight, engine::Vec2(10.0f * u - 90.0f, 90.0f - 10.0f * v));
        }
        crumb->runAction(engine::Spawn::create(engine::RotateBy::create(kCrumbFlight, 5.0f * a),
                                               engine::ScaleTo::create(0.3f, scale), flight));
        engine::log("+++++++++++slice count  %d", ++crumbCount());
    }
    // Only every kRubsPerCheese-th rub changes the cheese, so the division below has no remainder.
    // If it were 4 with 3 pictures, rubs 4, 8 and 12 would swap the picture and rub 16 would end
    // the step.
    if (m_nSliceCount % kRubsPerCheese != 0) return;
    const int n = m_nSliceCount / kRubsPerCheese;
    if (n <= kCheesePictures) {
        const std::string picture = localPath("make/cheese" + std::to_string(n) + ".png");
        if (m_pCheese && AssetCheck::exists(picture)) m_pCheese->getDragSprite()->setTexture(picture);
        return;
    }
    if (m_pCheese) {
        m_pCheese->setTouchEnabled(false);
        m_pCheese->setVisible(false);
    }
    engine::log("======================== _sliceCheese");
    AudioHelp::getInstance()->stopLoopEffect();
    _finishCheeseSlice();
}

void MakeNormalPizzaScene::_finishCheeseSlice()
{
    if (m_pGrater) {
        // Ends the grater's running actions first, so that none of them moves it during the slide
        // out.
        m_pGrater->stopAllActions();
        DragNode* grater = m_pGrater;
        grater->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, engine::Vec2(visibleSize.width, 0.0f)),
            engine::CallFunc::create([this, grater] {
                grater->removeFromParent();
                // Cleared only if the member still points to this grater, so a newer one would not
                // be lost.
                if (m_pGrater == grater) m_pGrater = nullptr;
            })));
    }
    engine::log("======================== _finishCheeseSlice");
    _saveCheeseWhenSettled();
    _movePizza(1.5f, engine::Vec2(350.0f, 0.0f), false);
    // Times count from the last rub: decorations after 2.2 s, the finish effect and next button 2
    // s later, at 4.2 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(2.2f), engine::CallFunc::create([this] { _showDecorations(); }),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
            AudioHelp::getInstance()->playEffect("done.mp3");
            SceneFiles::addParticle(m_pUILayer, "particle/finish.plist",
                                    engine::Vec2(visibleSize.width / 2.0f, visibleSize.height / 2.0f),
                                    kFinishParticleZOrder);
            if (m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
        })));
}

// Saves once no crumb has a running action, so that none is caught in flight. Without a holder or
// crumbs it saves at once. An endless action on a crumb would put the save off for good.
void MakeNormalPizzaScene::_saveCheeseWhenSettled()
{
    bool moving = false;
    if (m_pCheeseSlice)
        for (engine::Node* crumb : m_pCheeseSlice->getChildren()) moving = moving || crumb->getNumberOfRunningActions() > 0;
    if (moving) {
        // The crumbs land within their flight time; look again at the next frame.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                           engine::CallFunc::create([this] { _saveCheeseWhenSettled(); })));
        return;
    }
    _savePizza();
    engine::log("======================== _savePizza");
}
