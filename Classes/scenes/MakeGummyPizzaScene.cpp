/*
 * Drives the gummy pizza scene: it sets up the background, oven and freezer, routes drags, clicks,
 * door events and the Next button to the cooking steps, and holds the small helpers those steps
 * share. m_nStage ties it together, since the same gesture or button leads to a different step
 * depending on it. Steps follow one another through timed actions on the scene, and dragged nodes
 * are recognised by comparing them with member pointers. Saving pictures first goes through a
 * permission request whose answer comes back later.
 */
#include "scenes/MakeGummyPizzaScene.h"

#include <cmath>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KOBFileUtility.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/AudioHelp.h"
#include "managers/SceneManager.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneWrapper.h"
#include "scenes/gummy/FreezerNode.h"
#include "scenes/gummy/OvenNode.h"

namespace {
constexpr float kBackgroundY = -80.0f;
constexpr float kFirstStepDelay = 0.5f;
constexpr float kNextPause = 0.5f;
constexpr float kSlideDuration = 0.5f;
constexpr int kLiftedZOrder = 10;
// Taken off each side of the bowl's box, so the spoon mixes only well inside the bowl and not on
// its edge.
constexpr float kBowlInnerMargin = 25.0f;
constexpr float kRedCandyReach = 140.0f;
constexpr float kPieceCandyReach = 200.0f;
const engine::Vec2 kCandyTarget{0.0f, 10.0f};
// Design positions by index: 0 is the oven, 1 the freezer.
const engine::Vec2 kAppliancesWait[] = {{100, 800}, {748, 800}};

// Compares squares, so no root is needed; a point exactly on the radius counts as inside.
bool within(const engine::Vec2& a, const engine::Vec2& b, float radius)
{
    const engine::Vec2 d = a - b;
    return std::pow(d.x, 2.0f) + std::pow(d.y, 2.0f) <= std::pow(radius, 2.0f);
}
} // namespace

engine::Scene* MakeGummyPizzaScene::scene() { return wrapInScene<MakeGummyPizzaScene>(); }

MakeGummyPizzaScene* MakeGummyPizzaScene::create() { return engine::createWithInit<MakeGummyPizzaScene>(); }

std::string MakeGummyPizzaScene::storageFile(const char* name) { return KOBFileUtility::getStoragePath() + "/" + name; }

// Must run before the first localPath() call in init(), which builds its paths on this folder.
void MakeGummyPizzaScene::_initData() { setExPath("content/make/gummy/"); }

// Builds the fixed parts of the scene and schedules the first cooking step. It gives up with false
// if the base class, the background, the oven or the freezer fails.
bool MakeGummyPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    m_pBackground = AssetCheck::loadSpriteOrEmpty(localPath("bg.png"));
    m_pOven = OvenNode::create();
    m_pFreezer = FreezerNode::create();
    // Much of the later code, _panView among it, uses these three without a check, so the scene
    // must not start without them.
    if (!m_pBackground || !m_pOven || !m_pFreezer) return false;
    m_pBackground->setAnchorPoint({0.5f, 0.0f});
    m_pBackground->setPosition(visibleSize.width / 2.0f, kBackgroundY);
    m_pBGLayer->addChild(m_pBackground);

    addChildToContentLayer(m_pOven);
    PKVisibleRect::setPositionAdapted(m_pOven, kAppliancesWait[0], kBorderDesign, kBorderDesign);
    m_pOven->m_doorCallback = [this](OvenNode* oven) { onOvenDoorCallback(oven); };
    m_pOven->m_bakeCallback = [this](OvenNode* oven, int event) { onOvenBakeCallback(oven, event); };
    // Both appliances start locked; the steps that need them unlock them.
    m_pOven->setTouchEnable(false);
    addChildToContentLayer(m_pFreezer);
    PKVisibleRect::setPositionAdapted(m_pFreezer, kAppliancesWait[1], kBorderDesign, kBorderDesign);
    m_pFreezer->m_doorCallback = [this](FreezerNode* freezer) { onFreezerDoorCallback(freezer); };
    m_pFreezer->setTouchEnable(false);

    _after(kFirstStepDelay, [this] { _createMakeCandyUI(); });
    m_pGuideLayer = GuideLayer::create();
    // The guide layer is optional, which is why the guide helpers test the pointer each time.
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("make_bg.mp3");
    return true;
}

void MakeGummyPizzaScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void MakeGummyPizzaScene::onExit()
{
    // An answer that arrives after the scene has gone reaches nobody.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this);
    ExtensionScene::onExit();
}

// ---- helpers ----

void MakeGummyPizzaScene::_place(engine::Node* node, float x, float y)
{
    PKVisibleRect::setPositionAdapted(node, x, y, kBorderDesign, kBorderDesign);
}

engine::Vec2 MakeGummyPizzaScene::_designPoint(float x, float y)
{
    // Uses the same borders as _place, so a move to this point ends where _place would have put
    // the node.
    return PKVisibleRect::getPositionAdapted(engine::Vec2(x, y), kBorderDesign, kBorderDesign);
}

// The box of a node's picture in world space, for testing where a finger let go. The size is the
// picture's own: a scale on the node shifts the origin but is not applied to the size. A node
// without a picture gives an empty box.
engine::Rect MakeGummyPizzaScene::_dropBox(const DragNode* node)
{
    const engine::Node* sprite = node->getDragSprite();
    const engine::Rect box = sprite ? sprite->getBoundingBox() : engine::Rect();
    return engine::Rect(node->convertToWorldSpace(box.origin), box.size);
}

// A node's position is in its parent's space, so the parent does the conversion; without a parent
// it is returned as it is.
engine::Vec2 MakeGummyPizzaScene::_worldPosition(const engine::Node* node)
{
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Sprite* MakeGummyPizzaScene::_sprite(const std::string& name) const
{
    return AssetCheck::loadSprite(localPath(name));
}

// Slides a node in from the right by half the screen width. Callers place it that much too far
// right beforehand. Null is accepted, so a picture that failed to load needs no check there.
void MakeGummyPizzaScene::_slideIn(engine::Node* node)
{
    if (!node) return;
    // No dragging during the slide, as the MoveBy would keep pushing the node away from the
    // finger.
    if (auto* drag = dynamic_cast<DragNode*>(node)) drag->setTouchEnabled(false);
    node->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideDuration, engine::Vec2(-visibleSize.width / 2.0f, 0.0f)),
        engine::CallFunc::create([node] {
            if (auto* drag = dynamic_cast<DragNode*>(node)) {
                // The home position is taken on arrival; taken earlier, back() would send the node
                // off to where the slide began.
                drag->setOrgPositionDefault();
                drag->setTouchEnabled(true);
            }
        })));
}

void MakeGummyPizzaScene::_guideMove(const engine::Vec2& from, const engine::Vec2& to)
{
    if (m_pGuideLayer) m_pGuideLayer->showGuideMove(from, to, 0.0f);
}

void MakeGummyPizzaScene::_removeGuide()
{
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
}

void MakeGummyPizzaScene::_playEffect(const char* name) { AudioHelp::getInstance()->playEffect(name); }

// Runs a step later as an action of the scene itself. Several calls made in a row count from the
// same moment, not one after another, and stopAllActions() on the scene would drop every step
// still waiting.
void MakeGummyPizzaScene::_after(float delay, std::function<void()> step)
{
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(step))));
}

void MakeGummyPizzaScene::_panView(const engine::Vec2& by)
{
    // The casts give the list one common element type. The move lasts 1 s, the time the pan takes
    // to and from the freezer, so both must be changed together.
    for (engine::Node* node : {static_cast<engine::Node*>(m_pBackground), static_cast<engine::Node*>(m_pOven),
                               static_cast<engine::Node*>(m_pFreezer)})
        node->runAction(engine::MoveBy::create(1.0f, by));
}

// ---- drags ----

void MakeGummyPizzaScene::dragNodeTouchBegin(DragNode* node, engine::Vec2)
{
    _hideShadow(node);
    node->setLocalZOrder(kLiftedZOrder);
    if (node == m_pSpoon && m_bStirStarted) {
        AudioHelp::getInstance()->playLoopEffect("stir.mp3");
        _spinBowlContent();
    }
    // The topping nodes stay hidden until they are touched, then show the candy under the finger.
    if (node == m_pRedCandy || node == m_pGreenCandy || node == m_pYellowCandy) {
        node->setVisible(true);
        if (node != m_pRedCandy) {
            // The remainder 0 to 2 becomes picture 1 to 3: a draw of 7 gives 7 % 3 + 1 = 2, hence
            // "make2/gummy_green2_2.png" for the green one.
            const int n = static_cast<int>(engine::random::next() % 3) + 1;
            const std::string kind = node == m_pGreenCandy ? "make2/gummy_green2_" : "make2/gummy_yellow2_";
            if (engine::Sprite* picture = _sprite(kind + std::to_string(n) + ".png")) node->setDragSprite(picture);
            if (m_pGummyPlate) node->setContentSize(m_pGummyPlate->getContentSize());
        }
    }
}

void MakeGummyPizzaScene::dragNodeTouchMoved(DragNode* node, engine::Vec2 point)
{
    if (node != m_pSpoon || !m_pBowl) return;
    const engine::Rect box = _dropBox(m_pBowl);
    // The origin moves in by the margin and the size loses it twice: a box of 200 by 150 becomes
    // 150 by 100.
    const engine::Rect inner(box.origin + engine::Vec2(kBowlInnerMargin, kBowlInnerMargin),
                             engine::Size(box.size.width - 2 * kBowlInnerMargin, box.size.height - 2 * kBowlInnerMargin));
    if (inner.containsPoint(point)) _mix(m_nStage);
}

// Decides by node and place of release which step follows. Where a node has two uses, as with the
// bowl front and the pan front, the test for the baked or frozen state has to come first.
void MakeGummyPizzaScene::dragNodeTouchEnded(DragNode* node, engine::Vec2 point)
{
    // Done before anything else, so the hint and the stirring sound end whichever node was
    // released and wherever.
    _removeGuide();
    AudioHelp::getInstance()->stopLoopEffect();
    if (_dropSmallGummy(node)) return;

    auto back = [node] { node->back(0); };
    if (node == m_pWater || node == m_pGelatin || node == m_pCornSyrup || node == m_pJellyPowder || node == m_pMilk ||
        node == m_pSugar || node == m_pVanilla || node == m_pYellowJellyPowder) {
        // An ingredient counts only in its turn: its tag must equal the number already added, so
        // tag 2 is refused until two are in. The test uses the node's own position, not the
        // finger's.
        if (m_pBowl && _dropBox(m_pBowl).containsPoint(_worldPosition(node)) && m_nAddedCount == node->getTag()) {
            node->setTouchEnabled(false);
            if (m_nStage == 0) _addCandyIngredient(node);
            if (m_nStage == 3) _addVanlliaIngredient(node);
            if (m_nStage == 6) _addJewllewPieceIngredient(node);
        } else {
            // The shadow returns only once the node is back in its place.
            node->back(0, [this, node] { _showShadow(node); });
        }
    } else if (node == m_pSpoon) {
        _stopStirring();
    } else if (node == m_pBowlFront && m_pOven->getBaked()) {
        // Baked means the bowl front is on its way out, so its target is the bowl's old place;
        // before baking the target is the oven door.
        _dropBox(m_pBowl).containsPoint(point) ? _putoutOven() : back();
    } else if (node == m_pBowlFront) {
        m_pOven->getDoorWorldRect().containsPoint(point) ? _putinOven() : back();
    } else if (node == m_pBowl) {
        if (m_pPan && _dropBox(m_pPan).containsPoint(point)) _addBatterPan();
    } else if (node == m_pPanFront && m_pFreezer->getFreezed()) {
        // The hidden pan is still the target here, at the position where the front view first
        // appeared.
        _dropBox(m_pPan).containsPoint(point) ? _putoutFreezer() : back();
    } else if (node == m_pPanFront) {
        m_pFreezer->getDoorWorldRect().containsPoint(point) ? _putinFreezer() : back();
    } else if (node == m_pOilBottle) {
        if (m_pPan && _dropBox(m_pPan).containsPoint(point)) _addOil();
    } else if (node == m_pRingMould) {
        _dropRing(point);
    } else if (node == m_pKnife) {
        _strokeKnife(point);
    } else if (node == m_pBoardGummy) {
        // Box and position are each in their parent's space, so the plate and the gummy must keep
        // parents that share coordinates.
        if (m_pPiecePlate && m_pPiecePlate->getBoundingBox().containsPoint(node->getPosition()))
            _putJellew(m_nBoardGummyKind);
        else
            back();
    } else if (node == m_pRedCandy || node == m_pGreenCandy || node == m_pYellowCandy) {
        _dropTopping(node, point);
    } else if (node == m_pCandyPiece) {
        m_pPan && _dropBox(m_pPan).containsPoint(point) ? _addGummyPiece() : back();
    }
}

// Drops a copy of the candy into the pan, and the dragged node itself goes back hidden for the
// next one. A miss flies home first and is hidden on arrival.
void MakeGummyPizzaScene::_dropTopping(DragNode* candy, const engine::Vec2& point)
{
    const float reach = candy == m_pRedCandy ? kRedCandyReach : kPieceCandyReach;
    // The distance is measured from a point 10 above the pan's centre. With the pan at (320, 300),
    // a red candy at (420, 400) is off by (100, 90): 18100 is within 140 squared, 19600, so it
    // lands.
    if (!m_pPan || !within(candy->getPosition(), m_pPan->getPosition() + kCandyTarget, reach)) {
        candy->back(0, [candy] { candy->setVisible(false); });
        return;
    }
    engine::Sprite* picture = candy->getDragSprite();
    engine::Sprite* placed = picture ? engine::Sprite::createWithTexture(picture->getTexture()) : nullptr;
    if (placed) {
        // Converted into the content node's space, so the candy moves, scales and disappears
        // together with the rest of the pan's content.
        placed->setPosition(m_pPanContent->convertToNodeSpace(point));
        // Gives -50 to 40 degrees in steps of 10; a remainder of 7 turns the candy by 20.
        placed->setRotation(static_cast<float>(engine::random::next() % 10) * 10.0f - 50.0f);
        m_pPanContent->addChild(placed);
        m_vPlacedCandies.push_back(placed);
    }
    candy->setVisible(false);
    candy->setPosition(candy->getOrgPosition());
    if (m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
}

void MakeGummyPizzaScene::dragNodeClicked(DragNode* node, engine::Vec2 point)
{
    _showShadow(node);
    // Touching the topping made it visible, and a mere click drops nothing, so it is hidden again.
    if (node == m_pRedCandy || node == m_pGreenCandy || node == m_pYellowCandy) node->setVisible(false);
    if (node == m_pKnife) _strokeKnife(point);
    // A click ends a touch like a release: the stirring sound and the spin stop.
    if (node == m_pSpoon) _stopStirring();
    if (node == m_pPan && m_bPieceSaveRefused) {
        // Touch goes off before the retry, so a second tap cannot start it twice.
        m_pPan->setTouchEnabled(false);
        _finishAddGummyPiece();
    }
}

// ---- appliances ----

void MakeGummyPizzaScene::onOvenDoorCallback(OvenNode* oven)
{
    _removeGuide();
    const engine::Rect door = oven->getDoorWorldRect();
    const engine::Vec2 doorCentre(door.getMidX(), door.getMidY());
    if (oven->getIsOpen()) {
        // The switch works only behind a closed door with the bowl inside; it is enabled again
        // further down.
        oven->setSwitchEnable(false);
        if (oven->getBaked()) {
            oven->setTouchEnable(false);
            // The picture inside goes and the front view appears in the same step, so the bowl is
            // not seen twice.
            oven->removeChildByName("ovenin");
            m_pBowlFront->setVisible(true);
            m_pBowlFront->setTouchEnabled(true);
            _guideMove(doorCentre, m_pBowl->getPosition());
        } else if (!oven->getChildByName("ovenin") && m_pBowlFront) {
            m_pBowlFront->setTouchEnabled(true);
            _guideMove(m_pBowlFront->getPosition(), doorCentre);
        }
    } else if (!oven->getBaked()) {
        if (m_pBowlFront) m_pBowlFront->setTouchEnabled(false);
        if (oven->getChildByName("ovenin")) {
            // Unlike the freezer, closing is not enough here: the player has to use the switch,
            // and the hint points at it.
            oven->setSwitchEnable(true);
            if (m_pGuideLayer) m_pGuideLayer->showGuideTap(oven->getSwitchWorldPos(), 0.0f);
        }
    }
}

void MakeGummyPizzaScene::onOvenBakeCallback(OvenNode*, int event)
{
    // Event 0 only clears the hint; any other value counts as the end of baking.
    if (event == 0)
        _removeGuide();
    else
        _finishBake();
}

void MakeGummyPizzaScene::onFreezerDoorCallback(FreezerNode* freezer)
{
    _removeGuide();
    const engine::Rect door = freezer->getDoorWorldRect();
    const engine::Vec2 doorCentre(door.getMidX(), door.getMidY());
    // Read before the branches below, one of which removes that child.
    const bool holdsPan = freezer->getChildByName("freezerin") != nullptr;
    if (freezer->getIsOpen()) {
        if (freezer->getFreezed()) {
            freezer->setTouchEnable(false);
            freezer->removeChildByName("freezerin");
            m_pPanFront->setVisible(true);
            m_pPanFront->setTouchEnabled(true);
            _guideMove(doorCentre, m_pPan->getPosition());
        } else if (!holdsPan && m_pPanFront) {
            m_pPanFront->setTouchEnabled(true);
            _guideMove(m_pPanFront->getPosition(), doorCentre);
        }
    } else if (!freezer->getFreezed() && holdsPan) {
        m_pPanFront->setTouchEnabled(false);
        freezer->setTouchEnable(false);
        _freeze();
    }
}

// ---- Next and the storage permission ----

void MakeGummyPizzaScene::onButtonCallback(engine::Node* button)
{
    // Other buttons belong to the base class; only Next is handled here.
    if (button->getTag() != GameUILayoutLayer::kTagNext) {
        ExtensionScene::onButtonCallback(button);
        return;
    }
    auto* next = dynamic_cast<engine::ui::Button*>(button);
    if (next) {
        next->setTouchEnabled(false);
        // A short pause keeps a double tap from taking two steps. The pending flag is read when
        // the pause ends, by which time the request below has set it.
        next->runAction(engine::Sequence::create(engine::DelayTime::create(kNextPause),
                                                 engine::CallFunc::create([this, next] {
                                                     // While a request waits for its answer Next stays off.
                                                     if (!m_bPermissionPending) next->setTouchEnabled(true);
                                                 })));
    }
    // Next depends on the stage: 4 finishes the candy decoration, 5 asks for permission to save,
    // and the rest go on to the decorating scene.
    if (m_nStage == 4) {
        if (m_pGameUILayer) m_pGameUILayer->hideNext();
        _finishAddCandy(0);
    } else if (m_nStage == 5) {
        if (!m_bPermissionPending) _askStoragePermission(kCandySaveRequestCode);
    } else {
        SceneManager::replaceTheScene<DecorateScene>(true, 0);
    }
}

// Asks for storage access and returns at once; saving goes on in onPermissionGrantedResult.
void MakeGummyPizzaScene::_askStoragePermission(int requestCode)
{
    m_bPermissionPending = true;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // Registered before the request, so that an immediate answer finds its receiver. It is keyed
    // by this scene, and onExit uses the same key to clear it.
    permissions->setPermissionResultCallback(
        this, [this](int code, bool granted) { onPermissionGrantedResult(code, granted); });
    permissions->requestRuntimePermissions(requestCode, kStoragePermissionMask);
}

void MakeGummyPizzaScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    // Codes of other requests are ignored and leave the pending flag as it is.
    if (requestCode != kPieceSaveRequestCode && requestCode != kCandySaveRequestCode) return;
    m_bPermissionPending = false;
    if (!granted) {
        engine::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        if (requestCode == kCandySaveRequestCode) {
            // The pause after Next did not switch it back on while the request was pending, so a
            // refusal has to do it here or the player would be stuck.
            if (engine::Node* next = m_pGameUILayer ? m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext) : nullptr)
                if (auto* button = dynamic_cast<engine::ui::Button*>(next)) button->setTouchEnabled(true);
        } else if (m_pPan) {
            // Nothing else would ask again: a tap on the pan does.
            m_bPieceSaveRefused = true;
            // Not movable but touchable: the pan takes the tap that dragNodeClicked waits for,
            // without being dragged away.
            m_pPan->setMovable(false);
            m_pPan->setTouchEnabled(true);
        }
        return;
    }
    m_bPieceSaveRefused = false;
    // Even with no delay, saving is queued as a scene action instead of running inside the
    // permission callback.
    _after(0.0f, [this, requestCode] {
        if (requestCode == kPieceSaveRequestCode)
            saveImage1();
        else
            saveImage2();
    });
    engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
}
