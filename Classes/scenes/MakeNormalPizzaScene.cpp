/*
 * Sets up the pizza kitchen, passes the player's drags on to the cooking steps and asks for the
 * storage permission. After a short delay init starts the mixing; from then on the drag hooks
 * compare the dragged node with the scene's members, which are null or set according to the step,
 * and call that step's method. Grating and the Next button each send a permission request, and its
 * answer resumes them in a later frame. Tools are created off to the right with touch off and
 * become usable when their slide-in ends. The stroke, crumb and praise counts are shared by all
 * scenes of the run.
 */
#include "scenes/MakeNormalPizzaScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Unit/CircleMove.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"
#include "v2.0/ScribbleNode.h"
#include "framework/Analytics.h"
#include "framework/KOBFileUtility.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/AudioHelp.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/SceneWrapper.h"

namespace {
constexpr int kDraggedZOrder = 10;
// Below the default order of 0, so the dragged shovel passes under nodes left at that order, while
// other dragged nodes come to the front.
constexpr int kShovelDraggedZOrder = -2;
// The grater circles six times in 20 s around a point 80 above the pan's centre.
constexpr float kGraterLapTime = 20.0f;
constexpr float kGraterRadius = 150.0f;
constexpr float kGraterTurn = 2160.0f;
// Offset from the pan. It lies on the circle, level with its centre: 0 + 150 across and 80 up.
const engine::Vec2 kGraterRest(150.0f, 80.0f);
const engine::Vec2 kGraterCircleCentre(0.0f, 80.0f);
} // namespace

engine::Scene* MakeNormalPizzaScene::scene() { return wrapInScene<MakeNormalPizzaScene>(); }

MakeNormalPizzaScene* MakeNormalPizzaScene::create() { return engine::createWithInit<MakeNormalPizzaScene>(); }

MakeNormalPizzaScene::~MakeNormalPizzaScene()
{
    // The callback captures this scene, so it must not outlive it.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this);
    // Balances the retain in _showDecorations; the layer has no parent that would release it.
    if (m_pRipeDecorationLayer) m_pRipeDecorationLayer->release();
}

std::string MakeNormalPizzaScene::handOverPath(const std::string& name)
{
    return KOBFileUtility::getStoragePath() + "/" + name;
}

int& MakeNormalPizzaScene::oilStrokeCount()
{
    // A function-local static returned by reference: callers raise or reset the one count in
    // place, and a new scene finds the value the last one left.
    static int count = 0;
    return count;
}

int& MakeNormalPizzaScene::sauceStrokeCount()
{
    static int count = 0;
    return count;
}

int& MakeNormalPizzaScene::crumbCount()
{
    static int count = 0;
    return count;
}

int& MakeNormalPizzaScene::praiseCount()
{
    static int count = 0;
    return count;
}

void MakeNormalPizzaScene::_initData() { setExPath("content/make/normal/"); }

bool MakeNormalPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    // Sets the folder that localPath puts before picture names, so it has to run before the
    // background is loaded.
    _initData();
    if (engine::Sprite* background = AssetCheck::loadSprite(localPath("make/make_bg.jpg"))) {
        background->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
        m_pBGLayer->addChild(background);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { _createMixUI(); })));
    m_pGuideLayer = GuideLayer::create();
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("make_bg.mp3");
    return true;
}

void MakeNormalPizzaScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void MakeNormalPizzaScene::onExit()
{
    // An answer that arrives after the scene has left reaches nobody.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this);
    // With the callback gone no answer can clear these flags; left set, they would block new
    // requests if the scene were entered again.
    m_bNextRequestPending = false;
    m_bGrateRequestPending = false;
    ExtensionScene::onExit();
}

// Three rounds of 60 rubs: grating runs while the count is 0 to 179 and ends at 180.
bool MakeNormalPizzaScene::isGrating() const { return m_pGrater && m_nSliceCount < kRubsPerCheese * (kCheesePictures + 1); }

// ---- drag hooks ----

void MakeNormalPizzaScene::dragNodeTouchBegin(DragNode* node, engine::Vec2 point)
{
    node->setLocalZOrder(node == m_pSholve ? kShovelDraggedZOrder : kDraggedZOrder);
    if (node == m_pWhisk) {
        _startStirFrames();
        if (m_bMixStarted) _resumeStirring();
    } else if (node == m_pRollingPin) {
        if (m_bRollStarted) _rippleDough();
    } else if (node == m_pRolledDough) {
        _liftRolledDough();
    } else if (node == m_pOilBrush) {
        // A dipped tool leaves a mark where it is touched, before any move. This bypasses
        // _brushLiquid, so it does not count as a stroke.
        if (m_bOilDipped && m_pOilScribble) m_pOilScribble->paint(point);
    } else if (node == m_pSauceSpoon) {
        if (m_bSauceDipped && m_pSauceScribble) m_pSauceScribble->paint(point);
    }
}

void MakeNormalPizzaScene::dragNodeTouchMoved(DragNode* node, engine::Vec2 point)
{
    if (node == m_pWhisk) {
        if (m_pBowl && kitchen::worldBox(m_pBowl).containsPoint(point)) _mixBatter();
    } else if (node == m_pRollingPin) {
        if (m_pDoughBall && kitchen::worldBox(m_pDoughBall).containsPoint(point)) _rollDough();
    } else if (node == m_pOilBrush) {
        // Until the dip the finger has to be over the liquid; afterwards every move paints,
        // wherever it is. The spoon follows the same rule.
        if (m_bOilDipped || (m_pOil && kitchen::worldBox(m_pOil).containsPoint(point))) _brushOil();
    } else if (node == m_pSauceSpoon) {
        if (m_bSauceDipped || (m_pSauce && kitchen::worldBox(m_pSauce).containsPoint(point))) _brushSauce();
    } else if (node == m_pCheese) {
        // Tests the grater's position, not the finger's. Box and position are both in parent
        // coordinates, so the two nodes need the same parent.
        if (m_pGrater && m_pCheese->getBoundingBox().containsPoint(m_pGrater->getPosition())) _rubCheese();
    }
}

// The order of the tests matters: known tools are handled first, and whatever remains is treated
// as an ingredient. The rolling pin, brush and spoon stay where they are dropped.
void MakeNormalPizzaScene::dragNodeTouchEnded(DragNode* node, engine::Vec2 point)
{
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    AudioHelp::getInstance()->stopLoopEffect();
    node->stopAllActions();
    if (node == m_pSholve) {
        _getSholvePizza();
        return;
    }
    if (m_pDoughGrid) m_pDoughGrid->stopAllActions();
    if (node == m_pRollingPin) return;
    if (node == m_pWhisk) {
        _stopStirring();
    } else if (node == m_pRolledDough) {
        if (m_pPan && kitchen::worldBox(m_pPan).containsPoint(point)) _addDoughPan();
    } else if (node == m_pOilBrush || node == m_pSauceSpoon) {
        return;
    } else if (node == m_pGrater) {
        m_pGrater->setTouchEnabled(false);
        // Wherever the grater is dropped, it goes to its rest point by the pan and can no longer
        // be dragged.
        if (m_pPan) m_pGrater->setPosition(m_pPan->getPosition() + kGraterRest);
    } else if (node == m_pCheese) {
        if (!m_bGrateStarted) m_pCheese->back(0);
    } else if (m_pBowl && m_pBowl->getBoundingBox().containsPoint(node->getPosition()) && m_bAddReady) {
        // An ingredient on the bowl; after the bowl is gone nothing is on it.
        node->setTouchEnabled(false);
        // Closes the bowl while this ingredient is handled; another one dropped meanwhile fails
        // the test above and is sent back.
        m_bAddReady = false;
        _addIngredient(node);
    } else {
        node->back(0);
    }
}

void MakeNormalPizzaScene::dragNodeClicked(DragNode* node, engine::Vec2)
{
    node->stopAllActions();
    if (m_pDoughGrid) m_pDoughGrid->stopAllActions();
    if (node == m_pWhisk) {
        AudioHelp::getInstance()->stopLoopEffect();
        _stopStirring();
    }
}

void MakeNormalPizzaScene::_rubCheese()
{
    // Rubbing passes through three stages: the first rub sets the grater circling, the following
    // ones ask for storage until it is granted, and after that each rub slices.
    if (!m_bGrateStarted) {
        m_bGrateStarted = true;
        const engine::Vec2 centre = (m_pPan ? m_pPan->getPosition() : engine::Vec2::ZERO) + kGraterCircleCentre;
        m_pGrater->runAction(engine::RepeatForever::create(
            CircleMove::create(kGraterLapTime, centre, kGraterRadius, kGraterTurn)));
        return;
    }
    if (!m_bStorageGranted) {
        // One request at a time: a rub asks again only once the last answer has come.
        if (!m_bGrateRequestPending) _requestStorage(kGrateRequestCode);
        return;
    }
    _sliceCheese();
}

// ---- Next and the storage permission ----

void MakeNormalPizzaScene::onButtonCallback(engine::Node* button)
{
    if (!button) return;
    if (button->getTag() != GameUILayoutLayer::kTagNext) {
        ExtensionScene::onButtonCallback(button);
        return;
    }
    if (m_bNextRequestPending || m_bDecorateFinished) return;
    // Kept before the request goes out, because saveImage1 needs the button when the answer comes.
    m_pNextButton = button;
    _requestStorage(kNextRequestCode);
}

void MakeNormalPizzaScene::_requestStorage(int requestCode)
{
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    permissions->setPermissionResultCallback(
        this, [this](int code, bool granted) { onPermissionGrantedResult(code, granted); });
    (requestCode == kNextRequestCode ? m_bNextRequestPending : m_bGrateRequestPending) = true;
    // Sent last: the callback and the pending flag are already in place, so even an answer that
    // arrives during this call is heard and clears the flag.
    permissions->requestRuntimePermissions(requestCode, kStoragePermissionMask);
}

void MakeNormalPizzaScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    if (requestCode != kNextRequestCode && requestCode != kGrateRequestCode) return;
    bool& pending = requestCode == kNextRequestCode ? m_bNextRequestPending : m_bGrateRequestPending;
    if (!granted) {
        // A later tap or rub asks again.
        pending = false;
        engine::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        return;
    }
    // The request stays pending until its continuation has run in a later frame.
    if (requestCode == kNextRequestCode) {
        if (!m_bDecorateFinished)
            runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), engine::CallFunc::create([this] {
                                                   m_bNextRequestPending = false;
                                                   saveImage1();
                                               })));
    } else {
        // Queued as an action of the scene, so the continuation cannot run once the scene is gone.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), engine::CallFunc::create([this] {
                                               m_bGrateRequestPending = false;
                                               // Remembered for the rest of the scene: later rubs
                                               // go straight to _sliceCheese.
                                               m_bStorageGranted = true;
                                               saveImage2();
                                           })));
    }
    engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
}

void MakeNormalPizzaScene::saveImage1()
{
    if (m_bDecorateFinished) return;
    // The cast gives null for a missing button or one that is no widget, and the step still
    // finishes.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(m_pNextButton)) widget->setTouchEnabled(false);
    _finishDecorate();
}

void MakeNormalPizzaScene::saveImage2()
{
    // A grant that arrives after grating has ended grates nothing.
    if (isGrating()) _sliceCheese();
}

// ---- shared pieces of the steps ----

DragNode* MakeNormalPizzaScene::_createToolOffRight(const std::string& picture, const engine::Vec2& home, int zOrder)
{
    DragNode* node = _createDrageNode(localPath(picture), true);
    if (!node) return nullptr;
    m_pContentLayer->addChild(node, zOrder);
    // One visible width to the right of home, exactly the distance _slideInDragNode moves it back.
    kitchen::placeAt(node, home.x + visibleSize.width, home.y);
    node->setTouchEnabled(false);
    return node;
}

void MakeNormalPizzaScene::_slideInDragNode(DragNode* node, float duration, engine::FiniteTimeAction* after)
{
    // Accepts null, so callers need not check a tool that failed to load; `after` does not run
    // then either.
    if (!node) return;
    std::vector<engine::FiniteTimeAction*> steps{
        engine::MoveBy::create(duration, engine::Vec2(-visibleSize.width, 0.0f)),
        engine::CallFunc::create([node] {
            // Stored only on arrival, so that the home is the place on screen and not the starting
            // point outside it.
            node->setOrgPositionDefault();
            node->setTouchEnabled(true);
        })};
    if (after) steps.push_back(after);
    node->runAction(engine::Sequence::create(steps));
}

void MakeNormalPizzaScene::_movePizza(float delay, const engine::Vec2& delta, bool withToppings)
{
    // These parts are separate nodes, so each gets its own sequence with the same delay and
    // distance, which keeps them aligned. Parts that do not exist are null and skipped.
    engine::Node* parts[] = {m_pPan, m_pDoughGrid, m_pOilScribble, m_pSauceScribble, m_pCheeseSlice,
                             withToppings ? m_pDecorationLayer : nullptr};
    for (engine::Node* part : parts)
        if (part)
            part->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::MoveBy::create(0.5f, delta)));
}
