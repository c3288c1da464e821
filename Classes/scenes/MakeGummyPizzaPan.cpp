// The pan half of a candy layer's cycle: the pan, the oil, the batter poured from the bowl, and the trip to
// the refrigerator and back.
#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/SceneFiles.h"
#include "scenes/gummy/FreezerNode.h"

namespace {
constexpr float kSlide = 0.5f;
constexpr float kFreezeDuration = 5.0f;
// Vertical scale at which the flat pan gives way to its front view. _movePanRight shrinks the pan
// to it and _movePanMiddle starts growing from it, so both swaps of picture happen at the same
// height.
constexpr float kFrontSquash = 0.438f;
constexpr int kPourZOrder = 20;
constexpr int kParticleZOrder = 6;
// Shift of the background, oven and freezer on the way to the freezer. _movePanMiddle applies the
// negative of it, which brings the view back exactly to where it began.
const engine::Vec2 kFreezerPan{-350, -350};
// Shift of the pan and the table mat, run in the same second as kFreezerPan and undone the same
// way.
const engine::Vec2 kToFreezer{280, -150};
// In the freezer's own coordinates. _putinFreezer uses it for the picture inside and, converted
// through world space, for the hidden front view, so the two coincide when one replaces the other.
const engine::Vec2 kInFreezer{150, 10};

// The pictures of a layer's pan.
struct PanLayer {
    int stage;
    const char* pan;
    float matScale;
    const char* oil;
    const char* batter;
    const char* pourPrefix;
    // Offset by which the bowl's content moves while it is poured, relative to where it lies in
    // the bowl.
    engine::Vec2 contentPour;
    const char* front;
    const char* frontMixture;
    // Added after the mixture in the front view, so it is drawn over it and the batter seems to
    // lie inside the pan.
    const char* rim;
    const char* inFreezer;
    const char* frozen;
    const char* slab; // replaces the pan's content after freezing, or null
};
constexpr PanLayer kPanLayers[] = {
    {0, "make1/plate_small.png", 0.8f, "make1/plate_small_oil.png", "make1/plate_mixture.png", "make1/pou", {-45, -90},
     "make1/piate1_down.png", "make1/piate1_mixture.png", "make1/piate1_on.png", "make1/piate1_down0.png",
     "make1/piate1_down1.png", "make1/plate_pizza_red.png"},
    {3, "make2/plate_medium.png", 0.9f, "make2/plate_medium_oil.png", "make2/plate_medium_white.png", "make2/pou",
     {-40, -80}, "make2/plate_down.png", "make2/plate_medium_mixture.png", "make2/piate_on.png",
     "make2/plate_down0.png", "make2/plate_down1.png", nullptr},
    {6, "make3/plate_big.png", 1.0f, "make3/plate_big_oil.png", "make3/plate_mixture.png", "make3/pou", {-40, -75},
     "make3/plate_down.png", "make3/plate_big_mixture1.png", "make3/piate_on.png", "make3/plate_down0.png",
     "make3/plate_down1.png", "make3/plate_pizza.png"},
};

// The layer of a stage that has a pan of its own (0, 3, 6), or null.
const PanLayer* panLayer(int stage)
{
    for (const PanLayer& layer : kPanLayers)
        if (layer.stage == stage) return &layer;
    // Stages 5 and 7 also go through the freezer but have no row here, so callers must handle
    // null; they then use the stored pictures of the pieces instead.
    return nullptr;
}

// A sprite of a hand-over picture in the storage directory; null (logged) when it is not there.
engine::Sprite* storageSprite(const std::string& path)
{
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("MakeGummyPizzaScene: no hand-over picture %s", path.c_str());
        return nullptr;
    }
    return engine::Sprite::create(path);
}
} // namespace

// Falls back to 1.0 for a stage without a row, so the mat can be scaled on every trip without a
// null check.
float MakeGummyPizzaScene::_matScale() const
{
    const PanLayer* layer = panLayer(m_nStage);
    return layer ? layer->matScale : 1.0f;
}

// Brings in the pan for a new layer. The first call builds the pan node and its content node;
// later calls keep both and change only the picture, so whatever holds on to m_pPan stays valid
// from layer to layer.
void MakeGummyPizzaScene::_showPan()
{
    const PanLayer* layer = panLayer(m_nStage);
    if (!layer) return;
    _showTableMat();
    if (!m_pPan) {
        m_pPanContent = engine::Node::create();
        m_pPan = _createDrageNode(localPath(layer->pan), false);
        addChildToContentLayer(m_pPan);
        m_pPan->addChild(m_pPanContent);
        // The loose content node is what oil, batter, slab and toppings are added to, so one
        // removeAllChildren() empties the pan without touching the pan's own picture.
        m_pPanContent->setPosition(-3, 5);
    } else if (engine::Sprite* pan = _sprite(layer->pan)) {
        m_pPan->setDragSprite(pan);
    }
    m_pTableMat->setScale(layer->matScale);
    m_pPanContent->removeAllChildren();
    // A move left over from the previous layer would add to the slide below and leave the pan in
    // the wrong place.
    m_pPan->stopAllActions();
    // Starts one screen width left of x 320, and the slide by that same width ends there.
    _place(m_pPan, 320 - visibleSize.width, 300);
    m_pPan->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width, 0)));
}

void MakeGummyPizzaScene::_showOilBottle()
{
    _playEffect("vo_spray_oil.mp3");
    m_pOilBottle = _createDrageNode(localPath("make1/oil.png"), true);
    if (!m_pOilBottle) return;
    addChildToContentLayer(m_pOilBottle);
    // _slideIn moves left by half the screen width, which cancels the half added here: the bottle
    // comes to rest at design x 800 whatever the screen width is.
    _place(m_pOilBottle, visibleSize.width / 2 + 800, 300);
    m_pOilBottle->setActionPoint(engine::Vec2(20, 250));
    if (engine::Sprite* body = _sprite("make1/oil_2.png")) {
        body->setPosition(-52, 81);
        // Negative orders put both parts behind the bottle's front picture, with the body (-2)
        // below the handle (-1).
        m_pOilBottle->addChild(body, -2);
    }
    if (engine::Sprite* handle = _sprite("make1/oil_3.png")) {
        // The anchor is also the pivot of the pumping rotation in _addOil, which finds this sprite
        // by the name "handle".
        handle->setAnchorPoint(engine::Vec2(0.7f, 1.0f));
        handle->setPosition(-36, 111);
        handle->setName("handle");
        m_pOilBottle->addChild(handle, -1);
    }
    _slideIn(m_pOilBottle);
}

// Sprays the pan. The bottle tilts for 0.3 s, the spray and the pumping start, it waits 2 s, tilts
// back in 0.3 s and then calls _finishAddOil, about 2.6 s in all. A missing oil picture leaves out
// only the fade, and the step still completes.
void MakeGummyPizzaScene::_addOil()
{
    const PanLayer* layer = panLayer(m_nStage);
    if (engine::Sprite* oil = layer ? _sprite(layer->oil) : nullptr) {
        oil->setOpacity(0);
        m_pPanContent->addChild(oil);
        oil->runAction(engine::FadeIn::create(2.0f));
    }
    DragNode* bottle = m_pOilBottle;
    // Touch goes off first, so the bottle cannot be dragged or dropped again during the sequence.
    bottle->setTouchEnabled(false);
    bottle->setPosition(m_pPan->getPosition() + engine::Vec2(150, 150));
    bottle->runAction(engine::Sequence::create(
        engine::RotateBy::create(0.3f, -60.0f), engine::CallFunc::create([this, bottle] {
            // Runs after the tilt, because the action point turns with the bottle and the spray
            // has to start from where the nozzle then is.
            SceneFiles::addParticle(m_pContentLayer, "particle/oil.plist",
                                    m_pContentLayer->convertToNodeSpace(bottle->getWorldSpaceActionPoint()),
                                    kParticleZOrder);
            if (engine::Node* handle = bottle->getChildByName("handle"))
                handle->runAction(engine::Repeat::create(
                    engine::Sequence::create(engine::RotateBy::create(0.2f, -40.0f), engine::RotateBy::create(0.2f, 40.0f)),
                    4));
        }),
        engine::DelayTime::create(2.0f), engine::RotateTo::create(0.3f, 0.0f),
        engine::CallFunc::create([this] { _finishAddOil(); })));
}

void MakeGummyPizzaScene::_finishAddOil()
{
    DragNode* bottle = m_pOilBottle;
    bottle->back(0);
    // Both timers start now, so the delays are not added up: the bottle leaves from 1.0 to 1.5 s
    // and the bowl starts to come in at 2.0 s.
    _after(1.0f, [this, bottle] {
        _hideTray();
        bottle->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width / 2, 0)));
    });
    _after(2.0f, [this] {
        _showTray();
        DragNode* bowl = m_pBowl;
        // The bowl is the same node that was used for mixing, so its old actions, visibility,
        // place and scale are all set anew before it slides in.
        bowl->stopAllActions();
        bowl->setTouchEnabled(false);
        bowl->setVisible(true);
        _place(bowl, visibleSize.width / 2 + 800, 300);
        bowl->setActionPoint(engine::Vec2(193, 132));
        bowl->setScale(0.6f);
        bowl->runAction(engine::Sequence::create(
            engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)),
            engine::CallFunc::create([this, bowl] {
                // Touch is given only once the bowl has arrived; a drag during the slide would
                // fight with the running MoveBy.
                bowl->setTouchEnabled(true);
                _playEffect("vo_pour_ mixture_pan.mp3");
            })));
    });
}

// Pours the batter. The bowl jumps above the pan, its content shrinks, the stream plays and the
// batter grows in the pan; after one second the bowl is emptied and _finishAddBatter takes over.
void MakeGummyPizzaScene::_addBatterPan()
{
    const PanLayer* layer = panLayer(m_nStage);
    if (!layer) return;
    // Accepted once: a second drop would run the pan's trip twice.
    m_pBowl->setTouchEnabled(false);
    m_pBowl->setPosition(m_pPan->getPosition() + engine::Vec2(100, 150));
    m_pBowlContent->runAction(engine::Spawn::create(engine::MoveBy::create(0.9f, layer->contentPour),
                                                    engine::ScaleTo::create(0.8f, 0.6f)));

    const std::string pourPrefix = localPath(layer->pourPrefix);
    engine::Sprite* pour = AssetCheck::loadSprite(pourPrefix + "0.png");
    if (pour) {
        pour->setAnchorPoint(engine::Vec2(1, 1));
        pour->setPosition(m_pContentLayer->convertToNodeSpace(m_pBowl->getWorldSpaceActionPoint() + engine::Vec2(30, 20)));
        m_pUILayer->addChild(pour, kPourZOrder);
        if (engine::Animate* frames = AnimationHelp::createAnimate(pourPrefix, 0, 3, false, true, 0.2f, 1))
            pour->runAction(engine::RepeatForever::create(frames));
    }
    if (engine::Sprite* batter = _sprite(layer->batter)) {
        // The batter grows from 0.4 to full size over the same second as the pouring, so it is
        // complete when the stream is removed.
        batter->setName("mixture");
        batter->setScale(0.4f);
        batter->setOpacity(0);
        m_pPanContent->addChild(batter);
        batter->runAction(engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(1.0f, 1.0f)));
    }
    // The longest action on the bowl's content lasts 0.9 s, so at 1.0 s none is left to overwrite
    // the reset of scale and position that prepares the empty bowl for the next layer.
    _after(1.0f, [this, pour] {
        m_pBowlContent->removeAllChildren();
        m_pBowlContent->setScale(1.0f);
        m_pBowlContent->setPosition(0, 0);
        if (pour) pour->removeFromParent();
        _finishAddBatter();
    });
}

void MakeGummyPizzaScene::_finishAddBatter()
{
    // MoveTo needs final coordinates, hence _designPoint; it is the same (800, 300) at which the
    // bowl came to rest before pouring.
    m_pBowl->runAction(engine::MoveTo::create(kSlide, _designPoint(800, 300)));
    _after(1.0f, [this] {
        _hideTray();
        m_pBowl->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width / 2, 0)));
        _movePanRight();
    });
}

// Moves the view and the pan to the freezer within one second, then swaps the flat pan for its
// front view. Stages without a layer row come through here too.
void MakeGummyPizzaScene::_movePanRight()
{
    if (m_nStage == 0)
        _playEffect("vo_put_into_refrigerator.mp3");
    else if (m_nStage != 7)
        _playEffect("vo_second_time_refrigerator.mp3");
    _panView(kFreezerPan);
    const float mat = _matScale();
    // The mat is flattened from its own scale: for stage 3 that is 0.9 wide and 0.9 * 0.305 =
    // 0.2745 high.
    m_pTableMat->runAction(engine::Spawn::create(engine::MoveBy::create(1.0f, kToFreezer),
                                                 engine::ScaleTo::create(1.0f, mat, mat * 0.305f)));
    m_pPan->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(1.0f, kToFreezer), engine::ScaleTo::create(1.0f, 1.0f, kFrontSquash)),
        engine::CallFunc::create([this] {
            // The front view copies the pan's position, so it can be built only after the move has
            // ended.
            _showPanFrontView();
            m_pPan->setVisible(false);
            m_pPanContent->setVisible(false);
            m_pPan->setRotation3D(engine::Vec3());
            // The pan is reset while hidden. It keeps its position, because it still serves as the
            // drop target when the frozen pan is taken out.
            m_pPan->setScale(1.0f);
            // Last, because the door callback makes m_pPanFront draggable and so needs the new one
            // in place.
            m_pFreezer->openDoor();
        })));
}

// Stacks plate, stored picture and rim into one sprite. Only a missing plate gives null; a missing
// stored picture or rim is simply left out.
engine::Sprite* MakeGummyPizzaScene::_plateWithPicture(const std::string& plate, const std::string& file,
                                                       const engine::Vec2& scale, const std::string& rim) const
{
    engine::Sprite* picture = _sprite(plate);
    if (!picture) return nullptr;
    // A child's position counts from the lower left corner of its parent sprite, so half the size
    // centres it.
    const engine::Vec2 centre(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
    if (engine::Sprite* stored = storageSprite(file)) {
        stored->setScale(scale.x, scale.y);
        stored->setPosition(centre);
        picture->addChild(stored);
    }
    if (engine::Sprite* rimPicture = _sprite(rim)) {
        rimPicture->setPosition(centre);
        picture->addChild(rimPicture);
    }
    return picture;
}

void MakeGummyPizzaScene::_showPanFrontView()
{
    if (m_pPanFront) {
        m_pPanFront->removeFromParent();
        m_pPanFront = nullptr;
    }
    const PanLayer* layer = panLayer(m_nStage);
    const char* front = layer ? layer->front : "make3/plate_down.png";
    const char* rim = layer ? layer->rim : "make3/piate_on.png";
    m_pPanFront = _createDrageNode(localPath(front), true);
    addChildToContentLayer(m_pPanFront);
    m_pPanFront->setVisible(true);
    m_pPanFront->setPosition(m_pPan->getPosition());
    m_pPanFront->setOrgPositionDefault();

    engine::Sprite* mixture = nullptr;
    // A layer has a ready picture of its batter seen from the front; the pieces of stages 5 and 7
    // were saved as seen from above and are flattened here by scaling.
    if (layer) {
        mixture = _sprite(layer->frontMixture);
    } else if ((mixture = storageSprite(storageFile(m_nStage == 7 ? kGummyPieceFile : kCandyPieceFile)))) {
        if (m_nStage == 7)
            mixture->setScale(0.83f, 0.38f);
        else
            mixture->setScale(1.0f, kFrontSquash);
    }
    if (mixture) {
        // _finishFreeze looks the sprite up by this name to give it the frozen texture.
        mixture->setName("mixture");
        m_pPanFront->addChild(mixture);
    }
    m_pPanFrontRim = _sprite(rim);
    if (m_pPanFrontRim) m_pPanFront->addChild(m_pPanFrontRim);
}

void MakeGummyPizzaScene::_putinFreezer()
{
    m_pPanFront->setTouchEnabled(false);
    m_pPanFront->setVisible(false);
    m_pPanFront->setOrgPositionDefault();
    engine::Node* inside = nullptr;
    if (const PanLayer* layer = panLayer(m_nStage))
        inside = _sprite(layer->inFreezer);
    else if (m_nStage == 5)
        inside = _plateWithPicture("make2/plate_down.png", storageFile(kCandyPieceFile), {1.0f, kFrontSquash},
                                   "make2/piate_on.png");
    else
        inside = _plateWithPicture("make3/plate_down.png", storageFile(kGummyPieceFile), {0.83f, 0.38f},
                                   "make3/piate_on.png");
    // Freezing starts when the door closes on it, so it is there even when its pictures are not.
    if (!inside) inside = engine::Node::create();
    // onFreezerDoorCallback takes a child of this name as the sign that the pan is inside, so it
    // must be added before closeDoor() below.
    inside->setName("freezerin");
    inside->setPosition(kInFreezer);
    inside->setScale(0.7f);
    m_pFreezer->addChild(inside);
    // The front view waits, hidden, at the spot and scale of the picture inside, so it takes that
    // picture's place without a jump when the door opens again.
    m_pPanFront->setPosition(m_pContentLayer->convertToNodeSpace(m_pFreezer->convertToWorldSpace(kInFreezer)));
    m_pPanFront->setScale(0.7f);
    m_pFreezer->closeDoor();
    m_pFreezer->setTouchEnable(false);
}

void MakeGummyPizzaScene::_freeze()
{
    m_pFreezer->doFreeze();
    _after(kFreezeDuration, [this] { _finishFreeze(); });
}

void MakeGummyPizzaScene::_finishFreeze()
{
    if (const PanLayer* layer = panLayer(m_nStage)) {
        // Only layers have a frozen picture. The cast gives null when the mixture was never
        // loaded, and the pan then comes out looking as it went in.
        auto* mixture = dynamic_cast<engine::Sprite*>(m_pPanFront->getChildByName("mixture"));
        if (mixture && AssetCheck::exists(localPath(layer->frozen))) mixture->setTexture(localPath(layer->frozen));
    }
    m_pFreezer->stopFreeze();
    // Opening comes last: the callback hands the pan over only when the door is open and
    // getFreezed() holds.
    m_pFreezer->openDoor();
}

// Puts the frozen pan back. The front view lands on the hidden pan, the door closes, from 1 s to 2
// s the view returns to the table, and then the stage decides the next step.
void MakeGummyPizzaScene::_putoutFreezer()
{
    m_pFreezer->setTouchEnable(false);
    // The callback of this closing starts no second freeze, since "freezerin" was removed when the
    // door opened.
    m_pFreezer->closeDoor();
    m_pPanFront->setTouchEnabled(false);
    m_pPanFront->setPosition(m_pPan->getPosition());
    m_pPanFront->setOrgPositionDefault();
    const PanLayer* layer = panLayer(m_nStage);
    // Stages 0 and 6 get a slab in place of oil and batter; stage 3 has none and keeps its
    // content.
    if (layer && layer->slab) {
        m_pPanContent->removeAllChildren();
        if (engine::Sprite* slab = _sprite(layer->slab)) m_pPanContent->addChild(slab);
    }
    _after(1.0f, [this] {
        _movePanMiddle();
        m_pFreezer->reset();
        m_pFreezer->setTouchEnable(false);
    });
    // By now the one-second move begun at 1.0 s is over, so the next step finds the pan at rest in
    // the middle.
    _after(2.0f, [this] {
        switch (m_nStage) {
        case 0:
            _showTray();
            _showRing();
            break;
        case 3:
            _playEffect("vo_drag_candy_dec_gummy_pizza.mp3");
            _showAddCandyIngredient(0);
            break;
        case 6:
            _showPeiceWithCandy();
            break;
        case 5:
            _finishFreezeGummyPiece(0);
            break;
        case 7:
            _finishFreezeGummyPiece(1);
            break;
        default:
            break;
        }
    });
}

// The reverse of _movePanRight: the flat pan appears squashed where the front view stood, then
// grows to full height while everything moves back by the negated offsets.
void MakeGummyPizzaScene::_movePanMiddle()
{
    m_pPan->setScale(1.0f, kFrontSquash);
    m_pPanFront->setVisible(false);
    m_pPan->setVisible(true);
    m_pPanContent->setVisible(true);
    m_pPanFront->setScale(1.0f);
    m_pPanFront->setRotation3D(engine::Vec3());
    const float mat = _matScale();
    m_pTableMat->runAction(
        engine::Spawn::create(engine::MoveBy::create(1.0f, -kToFreezer), engine::ScaleTo::create(1.0f, mat)));
    m_pPan->runAction(
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f), engine::MoveBy::create(1.0f, -kToFreezer)));
    _panView(-kFreezerPan);
}
