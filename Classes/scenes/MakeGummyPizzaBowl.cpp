// The bowl half of a candy layer's cycle: mat, tray, spoon, bowl and its front view, the stirring, and the
// visit to the microwave oven.
#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "managers/AudioHelp.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/SceneFiles.h"
#include "scenes/gummy/OvenNode.h"

namespace {
constexpr float kSlide = 0.5f;
constexpr int kSpinTag = 7301;
constexpr int kMovesPerPicture = 50;
// View offset for the way to the oven. _moveBowlMiddle passes its negative to pan back by the same
// amount.
const engine::Vec2 kOvenPan{350, -350};

// One stirring sequence. Its pictures are numbered from 1, so the prefix "make1/mixture" with 5
// pictures stands for make1/mixture1.png to make1/mixture5.png.
struct StirLayer {
    int stage;
    const char* prefix;
    int pictures;
};
constexpr StirLayer kStirLayers[] = {{0, "make1/mixture", 5}, {3, "make2/mixture1_", 6}, {6, "make3/mixture2_", 5}};

// A stage without a row of its own gets the first row, so _mix has a valid sequence for whatever
// stage it is given.
const StirLayer& stirLayer(int stage)
{
    for (const StirLayer& layer : kStirLayers)
        if (layer.stage == stage) return layer;
    return kStirLayers[0];
}
} // namespace

// The mat is created once and reused for the later layers. The start value subtracts the same
// screen width that the relative move adds, so the slide ends where 340 would have placed it.
void MakeGummyPizzaScene::_showTableMat()
{
    if (!m_pTableMat) {
        m_pTableMat = _sprite("mat.png");
        // An empty sprite takes the place of a missing picture, so the later moves and scalings
        // still have a node to work on.
        if (!m_pTableMat) m_pTableMat = engine::Sprite::create();
        addChildToContentLayer(m_pTableMat);
    }
    m_pTableMat->setLocalZOrder(-1);
    // Undoes the flattening to 0.85 by 0.2 that _moveBowlLeft leaves on the mat.
    m_pTableMat->setScale(1.0f);
    _place(m_pTableMat, 340 - visibleSize.width, 260);
    m_pTableMat->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width, 0)));
}

void MakeGummyPizzaScene::_showTray()
{
    if (!m_pTray) {
        m_pTray = _sprite("pan.png");
        if (!m_pTray) m_pTray = engine::Sprite::create();
        addChildToContentLayer(m_pTray);
        m_pTray->setLocalZOrder(-1);
    }
    // The tray can be shown twice in a row. Moves are relative, so a slide still running would add
    // to the new one and carry the tray too far.
    m_pTray->stopAllActions();
    _place(m_pTray, visibleSize.width / 2 + 800, 300);
    m_pTray->runAction(engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)));
}

void MakeGummyPizzaScene::_hideTray()
{
    if (m_pTray) m_pTray->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width / 2, 0)));
}

// Resets the stirring state so that the next _mix call counts as the first one, and puts back the
// plain spoon picture that _mix replaces with the stirring one.
void MakeGummyPizzaScene::_showSpoon()
{
    m_bStirStarted = false;
    m_nStirCount = 0;
    if (!m_pSpoon) {
        m_pSpoon = _createDrageNode(localPath("spoon.png"), true);
        addChildToContentLayer(m_pSpoon);
    } else if (engine::Sprite* spoon = _sprite("spoon.png")) {
        m_pSpoon->setDragSprite(spoon);
    }
    m_pSpoon->stopAllActions();
    // Touch stays off until the callback at the end of the slide, so a drag cannot fight with the
    // running move.
    m_pSpoon->setTouchEnabled(false);
    m_pSpoon->setRotation(0);
    // A wide range while the spoon is carried to the bowl. _mix narrows it to the bowl's inside
    // when stirring starts.
    m_pSpoon->setLimitRect(engine::Rect(0, 90, visibleSize.width, visibleSize.height));
    _place(m_pSpoon, visibleSize.width / 2 + 800, 300);
    DragNode* spoon = m_pSpoon;
    spoon->runAction(engine::Sequence::create(engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)),
                                              engine::CallFunc::create([spoon] { spoon->setTouchEnabled(true); })));
}

void MakeGummyPizzaScene::_showBowl()
{
    _showTableMat();
    m_pTableMat->setScale(1.0f);
    if (!m_pBowl) {
        m_pBowl = _createDrageNode(localPath("bowl.png"), false);
        addChildToContentLayer(m_pBowl);
        // Poured ingredients and mixtures hang on a node of their own, so they can spin while the
        // bowl itself stands still.
        m_pBowlContent = engine::Node::create();
        m_pBowl->addChild(m_pBowlContent);
        m_pBowlContent->setPosition(5, 5);
    }
    m_pBowl->setTouchEnabled(false);
    m_pBowl->setScale(1.0f);
    m_pBowl->setLocalZOrder(0);
    m_pBowlContent->setRotation(0);
    m_pBowl->stopAllActions();
    _place(m_pBowl, 320 - visibleSize.width, 300);
    m_pBowl->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width, 0)));
}

// Both the front view and the picture inside the oven take their name from here, so they show the
// same batter. A stage other than 3 or 6 gives the red one.
std::string MakeGummyPizzaScene::_bowlFrontPicture() const
{
    if (m_nStage == 3) return "make2/bowl_batter_white.png";
    if (m_nStage == 6) return "make3/bowl_batter_yellow.png";
    return "make1/bowl_batter_red.png";
}

void MakeGummyPizzaScene::_showBowlFrontView()
{
    if (!m_pBowlFront) {
        m_pBowlFront = _createDrageNode(localPath(_bowlFrontPicture()), true);
        addChildToContentLayer(m_pBowlFront);
    } else if (engine::Sprite* front = _sprite(_bowlFrontPicture())) {
        m_pBowlFront->setDragSprite(front);
    }
    // Takes over the bowl's current place, so the swap in _moveBowlLeft happens on the spot. The
    // bowl must have finished its own move by then.
    m_pBowlFront->setPosition(m_pBowl->getPosition());
    m_pBowlFront->setOrgPositionDefault();
}

std::string MakeGummyPizzaScene::_lookOf(const DragNode* node, bool lifted) const
{
    struct Looks {
        const DragNode* node;
        const char* resting;
        const char* lifted;
    };
    const Looks looks[] = {{m_pWater, "make1/water_2.png", "make1/water_1.png"},
                           {m_pGelatin, "make1/gelatin_1.png", "make1/gelatin_2.png"},
                           {m_pCornSyrup, "make1/corn syrup_1.png", "make1/corn-syrup_2.png"},
                           {m_pMilk, "make2/milk1.png", "make2/milk1_1.png"},
                           {m_pVanilla, "make2/vanilla extract.png", "make2/vanilla extract_h.png"},
                           {m_pSugar, "make2/sugar_2.png", "make2/sugar_1.png"}};
    // The row is found by comparing pointers. node is tested first because a null node would equal
    // a member that is null; null and unlisted nodes both give an empty name.
    for (const Looks& look : looks)
        if (node && look.node == node) return lifted ? look.lifted : look.resting;
    return "";
}

// A node without a row in _lookOf, such as the jelly powder, gets an empty name and keeps the
// picture it has.
void MakeGummyPizzaScene::_showShadow(DragNode* node)
{
    const std::string look = _lookOf(node, false);
    if (!look.empty())
        if (engine::Sprite* picture = _sprite(look)) node->setDragSprite(picture);
}

void MakeGummyPizzaScene::_hideShadow(DragNode* node)
{
    const std::string look = _lookOf(node, true);
    if (!look.empty())
        if (engine::Sprite* picture = _sprite(look)) node->setDragSprite(picture);
}

void MakeGummyPizzaScene::_spinBowlContent()
{
    if (!m_pBowlContent) return;
    // The tag lets a second call replace the running spin. Two relative rotations at once would
    // add up to two turns per second.
    m_pBowlContent->stopAllActionsByTag(kSpinTag);
    engine::Action* spin = engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f));
    spin->setTag(kSpinTag);
    m_pBowlContent->runAction(spin);
}

void MakeGummyPizzaScene::_stopStirring()
{
    if (m_pBowlContent) m_pBowlContent->stopAllActions();
    AudioHelp::getInstance()->stopLoopEffect();
}

// The first call of a layer sets up the stirring and is not counted; the later ones count spoon
// moves. At every 50th move the next mixture picture appears. Stage 3 has 6 pictures, so count 50
// shows the first, and count 300 shows the sixth and ends the stirring.
void MakeGummyPizzaScene::_mix(int stage)
{
    if (!m_bStirStarted) {
        m_bStirStarted = true;
        AudioHelp::getInstance()->playLoopEffect("stir.mp3");
        m_pSpoon->setLocalZOrder(5);
        // A bowl box at (100, 200) of 500 by 400 gives a limit starting at (240, 190), 260 wide
        // and 220 high. The box is read before the bowl starts its slide of 160 to the right.
        const engine::Rect bowl = m_pBowl->getBoundingBox();
        m_pSpoon->setLimitRect(engine::Rect(bowl.origin.x + 140, bowl.origin.y - 10, bowl.size.width - 240,
                                            bowl.size.height - 180));
        m_pSpoon->setOrgPositionDefault();
        m_pSpoon->setPosition(m_pBowl->getPosition() + engine::Vec2(100, 0));
        DragNode* spoon = m_pSpoon;
        DragNode* bowl_ = m_pBowl;
        // Two sequences run side by side on the spoon. After 0.3 seconds the turned spoon is set
        // upright with its stirring picture; after 0.5 seconds it is put on the bowl, whose own
        // slide takes just as long.
        spoon->runAction(engine::Sequence::create(engine::RotateBy::create(0.3f, -130.0f),
                                                  engine::CallFunc::create([this, spoon] {
                                                      spoon->setRotation(0);
                                                      if (engine::Sprite* stirring = _sprite("spoon_1.png"))
                                                          spoon->setDragSprite(stirring);
                                                  })));
        spoon->setActionPoint(engine::Vec2(23, 45));
        spoon->runAction(engine::Sequence::create(
            engine::MoveBy::create(kSlide, engine::Vec2(160, 0)),
            engine::CallFunc::create([spoon, bowl_] { spoon->setPosition(bowl_->getPosition()); })));
        _spinBowlContent();
        m_pBowl->runAction(engine::MoveBy::create(kSlide, engine::Vec2(160, 0)));
        m_pTableMat->runAction(engine::MoveBy::create(kSlide, engine::Vec2(160, 0)));
        _hideTray();
        return;
    }
    ++m_nStirCount;
    if (m_nStirCount % kMovesPerPicture != 0) return;
    const StirLayer& layer = stirLayer(stage);
    const int n = m_nStirCount / kMovesPerPicture;
    if (n <= layer.pictures) {
        // Makes room for one picture at a time. On the first change this also clears the
        // ingredient pictures that _pourIngredient has stacked in the bowl.
        m_pBowlContent->removeAllChildren();
        if (engine::Sprite* mixture = _sprite(layer.prefix + std::to_string(n) + ".png"))
            m_pBowlContent->addChild(mixture);
    }
    // When n equals layer.pictures both tests hold, so the last picture is put in place before the
    // stirring ends.
    if (n >= layer.pictures) {
        m_pBowlContent->stopAllActions();
        _finishMix(stage);
        AudioHelp::getInstance()->stopLoopEffect();
    }
}

void MakeGummyPizzaScene::_finishMix(int stage)
{
    m_pOven->setBaked(false);
    // The spoon is finished for this layer. _showSpoon enables it again once it has slid in for
    // the next one.
    m_pSpoon->setTouchEnabled(false);
    m_pSpoon->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width, 0)));
    if (stage == 0 || stage == 3 || stage == 6) _moveBowlLeft();
    _playEffect("done.mp3");
    SceneFiles::addParticle(m_pUILayer, "particle/finish.plist",
                            engine::Vec2(visibleSize.width * 0.5f, visibleSize.height * 0.5f), 10);
}

// Leads from the view from above to the view from the front. The bowl tilts and flattens for half
// a second, is then swapped for the front view, and the oven door opens one second later.
void MakeGummyPizzaScene::_moveBowlLeft()
{
    _playEffect(m_nStage == 0 ? "vo_put_into_microwave.mp3" : "vo_second_time_micorowave.mp3");
    _panView(kOvenPan);
    m_pTableMat->runAction(engine::Spawn::create(engine::MoveBy::create(kSlide, engine::Vec2(280, -180)),
                                                 engine::ScaleTo::create(kSlide, 0.85f, 0.2f)));
    m_pBowl->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kSlide, engine::Vec2(280, -150)),
                              engine::RotateBy::create(kSlide, engine::Vec3(-60, 0, 0)),
                              engine::ScaleTo::create(kSlide, 0.8f, 0.6f)),
        engine::CallFunc::create([this] {
            // The order matters: the front view copies the bowl's position after the move, then
            // the bowl is hidden, and only then are its tilt and scale undone, so the change back
            // is not seen.
            _showBowlFrontView();
            m_pBowl->setVisible(false);
            m_pBowl->setRotation3D(engine::Vec3());
            m_pBowl->setScale(1.0f);
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { m_pOven->openDoor(); })));
}

// What is seen in the oven is a separate picture, added as the oven's child. The draggable front
// view is hidden meanwhile and waits at the same spot.
void MakeGummyPizzaScene::_putinOven()
{
    m_pBowlFront->setTouchEnabled(false);
    m_pBowlFront->setVisible(false);
    m_pBowlFront->setOrgPositionDefault();
    // The door's report looks for it to enable the switch, so it is there even without its picture.
    engine::Sprite* inside = AssetCheck::loadSpriteOrEmpty(localPath(_bowlFrontPicture()));
    inside->setName("ovenin");
    inside->setPosition(-30, 30);
    inside->setScale(0.7f);
    m_pOven->addChild(inside);
    // The picture's place is given in the oven's space, so it goes through world space into the
    // space of the front view's own parent. Position and scale then match the picture in the oven.
    m_pBowlFront->setPosition(m_pBowlFront->getParent()->convertToNodeSpace(m_pOven->convertToWorldSpace({-30, 30})));
    m_pBowlFront->setScale(0.7f);
    m_pOven->setTouchEnable(false);
    m_pOven->closeDoor();
}

void MakeGummyPizzaScene::_finishBake() { m_pOven->openDoor(); }

void MakeGummyPizzaScene::_putoutOven()
{
    m_pOven->setTouchEnable(false);
    m_pOven->closeDoor();
    m_pBowlFront->setTouchEnabled(false);
    // The hidden bowl still marks the place in front of the oven. The front view returns there
    // first, because _moveBowlMiddle moves it by a distance and not to a point.
    m_pBowlFront->setPosition(m_pBowl->getPosition());
    m_pBowlFront->setOrgPositionDefault();
    _moveBowlMiddle();
}

// The three delays are started together, so they give a timetable: the view pans back after one
// second, the pan comes after two, and the tray with the oil bottle after three.
void MakeGummyPizzaScene::_moveBowlMiddle()
{
    const engine::Vec2 right(visibleSize.width / 2, 0);
    m_pTableMat->runAction(engine::MoveBy::create(kSlide, right));
    m_pBowlFront->runAction(engine::MoveBy::create(kSlide, right));
    _after(1.0f, [this] {
        _panView(-kOvenPan);
        m_pOven->reset();
    });
    _after(2.0f, [this] { _showPan(); });
    _after(3.0f, [this] {
        _showTray();
        _showOilBottle();
    });
}
