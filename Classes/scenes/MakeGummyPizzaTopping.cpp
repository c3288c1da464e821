// The white layer's candy topping, its save as "candypiece.png", the combining with the yellow layer and the
// save of the whole as "gummypiece.png" for the box scene.
#include <cmath>

#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/HandOverPicture.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {
// Runs the last part of the gummy pizza's making as a chain of steps linked by delays and action
// callbacks. Red candies are offered first, then green and yellow gummies; the topped pan content
// is rendered to a picture, which later returns as a draggable piece to lay on the yellow layer,
// and that combination is rendered in turn. m_nStage ties the steps together: it is set when a
// step's things are shown and decides which file a save writes, so it has to be right before any
// save.
constexpr float kSlide = 0.5f;
constexpr int kPlateCandies = 10;
constexpr float kPlateCandyRadius = 50.0f;
constexpr float kRedCandyTouchShare = 0.8f;
constexpr float kPieceScale = 0.6f;
} // namespace

// Places the things of one topping step off to the right and slides them in: k = 0 brings the red
// candies, k = 1 the green and yellow gummies, any other k does nothing. The start x is half the
// width plus 800 and the slide takes half the width off again, so with a width of 1000 a plate
// goes from 1300 to 800.
void MakeGummyPizzaScene::_showAddCandyIngredient(int k)
{
    const float right = visibleSize.width / 2 + 800;
    if (k == 0) {
        _showTray();
        m_nStage = 4;
        m_pRedCandyPlate = AssetCheck::loadSpriteOrEmpty(localPath("make2/plate_gummy_rad.png"));
        addChildToContentLayer(m_pRedCandyPlate);
        _place(m_pRedCandyPlate, right, 300);
        const engine::Size plate = m_pRedCandyPlate->getContentSize();
        for (int i = 0; i < kPlateCandies; ++i) {
            // The candies lie on a circle around the plate's centre: x is a multiple of ten and y
            // completes the radius, so x = 30 gives y = 40, turned to -40 for odd i. x must stay
            // within the radius, or the root would get a negative number.
            const float x = static_cast<float>(engine::random::next() % 10) * 10.0f - kPlateCandyRadius;
            float y = std::sqrt(kPlateCandyRadius * kPlateCandyRadius - x * x);
            if (i % 2 == 1) y = -y;
            if (engine::Sprite* candy = _sprite("make2/gummy_rad.png")) {
                candy->setPosition(x + plate.width / 2, y + plate.height / 2);
                m_pRedCandyPlate->addChild(candy);
            }
        }
        // The candies on the plate are only its children; this hidden drag node lies over them and
        // starts from the same place, so it has to slide in together with the plate.
        m_pRedCandy = _createDrageNode(localPath("make2/gummy_rad.png"), true);
        addChildToContentLayer(m_pRedCandy);
        _place(m_pRedCandy, right, 300);
        m_pRedCandy->setVisible(false);
        m_pRedCandy->setContentSize(plate * kRedCandyTouchShare);
        _slideIn(m_pRedCandyPlate);
        _slideIn(m_pRedCandy);
    } else if (k == 1) {
        _showTray();
        m_nStage = 5;
        m_pGummyPlate = AssetCheck::loadSpriteOrEmpty(localPath("make1/cut/palte2.png"));
        m_pPiecePlate = AssetCheck::loadSpriteOrEmpty(localPath("make1/cut/palte2.png"));
        addChildToContentLayer(m_pGummyPlate);
        addChildToContentLayer(m_pPiecePlate);
        _place(m_pGummyPlate, right, 430);
        _place(m_pPiecePlate, right, 205);
        for (int n = 1; n <= 3; ++n) {
            for (engine::Sprite* plate : {m_pGummyPlate, m_pPiecePlate}) {
                const char* colour = plate == m_pGummyPlate ? "make1/cut/gummy_green" : "make1/cut/gummy_yellow";
                if (engine::Sprite* piece = _sprite(colour + std::to_string(n) + ".png")) {
                    piece->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
                    plate->addChild(piece);
                }
            }
        }
        m_pGreenCandy = _createDrageNode(localPath("make2/gummy_green2_1.png"), true);
        m_pYellowCandy = _createDrageNode(localPath("make2/gummy_yellow2_1.png"), true);
        // Each drag node covers its own plate, so its y must match the plate's: 430 for green, 205
        // for yellow. The green plate's size serves both because the two plates load the same
        // picture.
        for (DragNode* candy : {m_pGreenCandy, m_pYellowCandy}) {
            addChildToContentLayer(candy);
            _place(candy, right, candy == m_pGreenCandy ? 430 : 205);
            candy->setVisible(false);
            candy->setContentSize(m_pGummyPlate->getContentSize());
        }
        for (engine::Node* node : {static_cast<engine::Node*>(m_pGummyPlate), static_cast<engine::Node*>(m_pPiecePlate),
                                   static_cast<engine::Node*>(m_pGreenCandy), static_cast<engine::Node*>(m_pYellowCandy)})
            _slideIn(node);
    }
}

// Clears away the step that _showAddCandyIngredient(k) brought in and starts what follows: the
// gummies after the red candies, the pan's trip to the right after the gummies.
void MakeGummyPizzaScene::_finishAddCandy(int k)
{
    _hideTray();
    const engine::Vec2 out(visibleSize.width / 2, 0);
    if (k == 0) {
        m_pRedCandy->setTouchEnabled(false);
        m_pRedCandyPlate->runAction(engine::MoveBy::create(kSlide, out));
        // The wait of 1 s is twice the slide time, so the red plate has finished moving before the
        // next plates come in.
        runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                           engine::CallFunc::create([this] { _showAddCandyIngredient(1); }),
                                           engine::DelayTime::create(1.0f), engine::CallFunc::create([] {})));
    } else if (k == 1) {
        m_pGreenCandy->setTouchEnabled(false);
        m_pYellowCandy->setTouchEnabled(false);
        m_pGummyPlate->runAction(engine::MoveBy::create(kSlide, out));
        m_pPiecePlate->runAction(engine::MoveBy::create(kSlide, out));
        _after(1.0f, [this] { _movePanRight(); });
    }
}

bool MakeGummyPizzaScene::_saveMixture()
{
    // The stage alone picks the file: 5 gives the candy picture, 7 the combined one. At any other
    // stage nothing is rendered and the result is false.
    const char* name = m_nStage == 5 ? kCandyPieceFile : m_nStage == 7 ? kGummyPieceFile : nullptr;
    if (!name) return false;
    const engine::Size size = m_pPan->getContentSize();
    const std::string path = storageFile(name);
    const bool saved =
        HandOverPicture::save(m_pPanContent, static_cast<int>(size.width), static_cast<int>(size.height), path);
    m_pContentLayer->setPosition(0, 0);
    // The texture cache is keyed by path, so a picture cached from an earlier save would hide the
    // file just written. The entry is dropped after the write, whether or not it succeeded.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(path);
    if (!saved) engine::log("MakeGummyPizzaScene: the hand-over picture %s was not written", path.c_str());
    return saved;
}

// Saves the topped white layer, so it belongs to stage 5. The result is not looked at: play goes
// on after a failed write, and _showPeiceWithCandy checks for the file itself.
void MakeGummyPizzaScene::saveImage2()
{
    if (m_pGameUILayer) m_pGameUILayer->hideNext();
    _saveMixture();
    _finishAddCandy(1);
}

// Counterpart of saveImage2 for the combined layer, at stage 7. The plate exists only if
// _showPeiceWithCandy found the candy picture, hence the null check.
void MakeGummyPizzaScene::saveImage1()
{
    _saveMixture();
    _hideTray();
    if (m_pCandyPiecePlate)
        m_pCandyPiecePlate->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width, 0)));
    _after(1.0f, [this] { _movePanRight(); });
}

// With k = 0 mat and pan leave to the right and the yellow layer's ingredients are set up when the
// pan's move ends, 2 s after the call. Any other k ends the scene's work: the pan moves 100 aside,
// and 2.5 s after the call the finish effect and the next button appear.
void MakeGummyPizzaScene::_finishFreezeGummyPiece(int k)
{
    const engine::Vec2 out(visibleSize.width, 0);
    if (k == 0) {
        _playEffect("vo_well_done.mp3");
        m_pTableMat->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveBy::create(1.0f, out)));
        m_pPan->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveBy::create(1.0f, out),
                                                   engine::CallFunc::create([this] { _createMakeJellewPieceUI(); })));
        return;
    }
    const engine::Vec2 aside(100, 0);
    m_pTableMat->runAction(engine::MoveBy::create(kSlide, aside));
    _playEffect("vo_real_pizza_chef.mp3");
    m_pPan->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlide, aside), engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
            _playEffect("done.mp3");
            SceneFiles::addParticle(m_pUILayer, "particle/finish.plist",
                                    engine::Vec2(visibleSize.width / 2, visibleSize.height / 2), 10);
            if (m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
        })));
}

void MakeGummyPizzaScene::_showPeiceWithCandy()
{
    _showTray();
    // Set before the file check, so the stage is 7 on the path without a picture too.
    m_nStage = 7;
    const std::string piece = storageFile(kCandyPieceFile);
    if (!engine::FileUtils::getInstance()->isFileExist(piece)) {
        // Nothing to lay on the yellow layer: on to its last trip.
        engine::log("MakeGummyPizzaScene: no %s to lay on the yellow layer", piece.c_str());
        _hideTray();
        _after(1.0f, [this] { _movePanRight(); });
        return;
    }
    const float right = visibleSize.width / 2 + 800;
    m_pCandyPiecePlate = AssetCheck::loadSpriteOrEmpty(localPath("make2/plate_medium.png"));
    addChildToContentLayer(m_pCandyPiecePlate);
    _place(m_pCandyPiecePlate, right, 300);
    m_pCandyPiecePlate->setScale(kPieceScale);
    // Must come before the drag node is made, so that it loads the file as it is on disk now and
    // not a cached older picture.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(piece);
    m_pCandyPiece = _createDrageNode(piece, false);
    addChildToContentLayer(m_pCandyPiece);
    m_pCandyPiece->setRotation(0);
    m_pCandyPiece->setScale(kPieceScale);
    _place(m_pCandyPiece, right, 300);
    m_pCandyPiecePlate->runAction(engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)));
    DragNode* candyPiece = m_pCandyPiece;
    candyPiece->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)),
        engine::CallFunc::create([this, candyPiece] {
            // Home is taken only after the slide has ended; taken earlier, it would be a point off
            // to the right. Touches wait for the same moment.
            candyPiece->setOrgPositionDefault();
            candyPiece->setTouchEnabled(true);
            _playEffect("vo_combine2layers.mp3");
        })));
}

void MakeGummyPizzaScene::_addGummyPiece()
{
    m_pCandyPiece->setTouchEnabled(false);
    m_pCandyPiece->setVisible(false);
    engine::Sprite* picture = m_pCandyPiece->getDragSprite();
    // The laid piece is a new sprite sharing the dragged one's texture, without the 0.6 scale of
    // the drag node. It goes into the pan's content because that node is what _saveMixture
    // renders. Without a drag picture nothing is laid, yet the step still finishes.
    if (engine::Sprite* laid = picture ? engine::Sprite::createWithTexture(picture->getTexture()) : nullptr) {
        laid->setPosition(0, 0);
        m_pPanContent->addChild(laid);
    }
    _finishAddGummyPiece();
}

void MakeGummyPizzaScene::_finishAddGummyPiece() { _askStoragePermission(kPieceSaveRequestCode); }
