// Between the red and the white layer: four discs pressed from the red slab with the ring mould, then the
// green and yellow gummies cut with the knife on the board and laid on the piece plate.
#include <algorithm>
#include <cmath>

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "scenes/MakeGummyPizzaScene.h"

namespace {
constexpr float kSlide = 0.5f;
// Furthest distance from the slab at which a drop still counts. An offset of (66, 88) is exactly
// 110 away and is accepted.
constexpr float kRingReach = 110.0f;
// Subtracted from the pan's position, so the ring is measured against a point 15 below it.
const engine::Vec2 kSlabBelowPan{0.0f, 15.0f};
constexpr int kPrintsToCut = 4;
constexpr int kGummiesPerColour = 3;
// The limits count pictures, not strokes. A stroke adds 2 to m_nCutCount, so a green gummy takes
// four strokes and a yellow one three.
constexpr int kGreenCutLimit = 8;
constexpr int kYellowCutLimit = 6;

// Squared length. Callers compare it with a squared limit and so need no square root.
float squared(const engine::Vec2& d) { return std::pow(d.x, 2.0f) + std::pow(d.y, 2.0f); }
} // namespace

// ---- ring mould ----

void MakeGummyPizzaScene::_showRing()
{
    _playEffect("vo_cut4pieces.mp3");
    m_pRingMould = _createDrageNode(localPath("make1/mould_big.png"), false);
    if (!m_pRingMould) return;
    addChildToContentLayer(m_pRingMould);
    _place(m_pRingMould, visibleSize.width / 2 + 800, 300);
    _slideIn(m_pRingMould);
}

// Accepts a drop near the slab that keeps clear of the earlier prints. The slab test uses the
// ring's own position, the print test the drop point in world space. The ring goes back afterwards
// whether the drop was accepted or not.
void MakeGummyPizzaScene::_dropRing(const engine::Vec2& point)
{
    bool accepted = m_pPan &&
                    squared(m_pRingMould->getPosition() - (m_pPan->getPosition() - kSlabBelowPan)) <=
                        std::pow(static_cast<float>(kRingReach), 2.0f);
    for (const engine::Sprite* print : m_vMouldPrints) {
        if (!accepted) break;
        // Centres must be at least one print width apart. With prints 120 wide, a drop 100 away
        // from an earlier print is refused and one 120 away is accepted.
        if (squared(_worldPosition(print) - point) < std::pow(print->getContentSize().width, 2.0f)) accepted = false;
    }
    if (accepted) {
        engine::Sprite* print = AssetCheck::loadSpriteOrEmpty(localPath("make1/mould_small.png"));
        // The print becomes a child of the pan's content, so the world point is converted into
        // that node's space first.
        print->setPosition(m_pPanContent->convertToNodeSpace(point));
        m_pPanContent->addChild(print);
        m_vMouldPrints.push_back(print);
        if (static_cast<int>(m_vMouldPrints.size()) >= kPrintsToCut) {
            // The fourth print ends the cutting: the ring takes no further drops.
            m_pRingMould->setTouchEnabled(false);
            _finishCutCandy();
        }
    }
    m_pRingMould->back(0);
}

// Swaps the slab and its prints for one red disc per print, then clears the table for the board.
// The steps follow one another: the swap after 0.5 seconds, mat and pan leaving at 1.5, the board
// and the green gummies at 2.5.
void MakeGummyPizzaScene::_finishCutCandy()
{
    // The discs have no parent until the callback runs half a second later. The references copied
    // into it keep them alive for that time.
    std::vector<engine::RefPtr<engine::Sprite>> discs;
    for (const engine::Sprite* print : m_vMouldPrints) {
        if (engine::Sprite* disc = _sprite("make1/pizza_red.png")) {
            // Read now, because the prints are removed before the discs are added. Both have the
            // pan's content as parent, so the position needs no conversion.
            disc->setPosition(print->getPosition());
            discs.emplace_back(disc);
        }
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, discs] {
            m_pRingMould->runAction(engine::MoveBy::create(kSlide, engine::Vec2(visibleSize.width / 2, 0)));
            _hideTray();
            m_pPanContent->removeAllChildren();
            // The prints went with the pan's content.
            m_vMouldPrints.clear();
            for (const engine::RefPtr<engine::Sprite>& disc : discs) m_pPanContent->addChild(disc.get());
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            m_pTableMat->runAction(engine::MoveBy::create(1.0f, engine::Vec2(visibleSize.width, 0)));
            m_pPan->runAction(engine::MoveBy::create(1.0f, engine::Vec2(visibleSize.width, 0)));
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            _showBoard();
            _showJellewIngredient(0);
        })));
}

// ---- board and small gummies ----

void MakeGummyPizzaScene::_showBoard()
{
    m_pBoard = AssetCheck::loadSpriteOrEmpty(localPath("make1/cut/cutting_board.png"));
    addChildToContentLayer(m_pBoard);
    PKVisibleRect::setPosition(m_pBoard, 320 - visibleSize.width, 300, kBorderDesign, kBorderDesign);
    m_pBoard->runAction(engine::MoveBy::create(1.0f, engine::Vec2(visibleSize.width, 0)));
}

void MakeGummyPizzaScene::_removeBoard()
{
    if (m_pBoard) m_pBoard->runAction(engine::MoveBy::create(1.0f, engine::Vec2(-visibleSize.width, 0)));
}

// Kind 0 is green and kind 1 is yellow. The two plates are created with the green gummies and
// reused for the yellow ones, so kind 0 has to come first.
void MakeGummyPizzaScene::_showJellewIngredient(int kind)
{
    _showTray();
    if (kind != 0 && kind != 1) return;
    if (kind == 0) {
        m_pGummyPlate = AssetCheck::loadSpriteOrEmpty(localPath("make1/cut/palte2.png"));
        m_pPiecePlate = AssetCheck::loadSpriteOrEmpty(localPath("make1/cut/palte2.png"));
        addChildToContentLayer(m_pGummyPlate);
        addChildToContentLayer(m_pPiecePlate);
    }
    m_pGummyPlate->stopAllActions();
    m_pPiecePlate->stopAllActions();
    _place(m_pGummyPlate, visibleSize.width / 2 + 800, 430);
    _place(m_pPiecePlate, visibleSize.width / 2 + 800, 205);
    // A reference to the member itself, so the new node is stored in the field of this colour,
    // where _putJellew finds it.
    engine::Node*& pieces = kind == 0 ? m_pGreenPieces : m_pYellowPieces;
    pieces = engine::Node::create();
    addChildToContentLayer(pieces);
    // The pieces' node stands at its resting place from the start, still empty. The piece plate
    // waits half a screen further right and slides in by that half in _finishCutJellew.
    _place(pieces, 800, 205);

    std::vector<DragNode*>& gummies = kind == 0 ? m_vGreenGummies : m_vYellowGummies;
    const char* picture = kind == 0 ? "make1/cut/gummy_green_small.png" : "make1/cut/gummy_yellow_small.png";
    _slideIn(m_pGummyPlate);
    for (int i = 0; i < kGummiesPerColour; ++i) {
        DragNode* gummy = _createDrageNode(localPath(picture), true);
        if (!gummy) continue;
        addChildToContentLayer(gummy);
        // The gummies lie in a row 25 apart, with start offsets of 780, 805 and 830.
        _place(gummy, visibleSize.width / 2 + 780 + 25 * i, 430);
        gummies.push_back(gummy);
        _slideIn(gummy);
    }
}

// True means that the node was a waiting small gummy and the drop has been handled, even if it was
// sent back. False leaves the node to the caller.
bool MakeGummyPizzaScene::_dropSmallGummy(DragNode* node)
{
    for (int kind : {0, 1}) {
        std::vector<DragNode*>& gummies = kind == 0 ? m_vGreenGummies : m_vYellowGummies;
        auto found = std::find(gummies.begin(), gummies.end(), node);
        if (found == gummies.end()) continue;
        // Both tests are needed to find the board free. Before the first stroke the count is still
        // 0 but the board is busy. After the last stroke it is no longer busy, but the count stays
        // at its limit until _putJellew has taken the gummy away.
        if (m_pBoard && m_pBoard->getBoundingBox().containsPoint(node->getPosition()) && m_nCutCount == 0 &&
            !m_bBoardBusy) {
            // Taking the gummy off the list lowers the number waiting, from which _finishCutJellew
            // and _putJellew work out which gummy of the colour this is.
            gummies.erase(found);
            _showJellewBoard(kind);
            // The knife comes with the first green gummy and stays for the yellow ones.
            if (kind == 0 && !m_pKnife) _showKnife();
            m_nBoardGummyKind = kind;
            if (m_pKnife) m_pKnife->setTouchEnabled(true);
            node->removeFromParent();
        } else {
            node->back(0);
        }
        return true;
    }
    return false;
}

// ---- knife ----

void MakeGummyPizzaScene::_showJellewBoard(int kind)
{
    // One node serves the gummies in turn. Cutting leaves its last picture on the node, so a later
    // gummy needs the whole one set again.
    m_bBoardBusy = true;
    if (!m_pBoardGummy) {
        m_pBoardGummy = _createDrageNode(
            localPath(kind == 0 ? "make1/cut/gummy_green_big1.png" : "make1/cut/gummy_yellow_big1.png"), true);
        addChildToContentLayer(m_pBoardGummy);
    } else if (engine::Sprite* picture =
                   _sprite(kind == 0 ? "make1/cut/gummy_green_big1.png" : "make1/cut/gummy_yellow_1.png")) {
        m_pBoardGummy->setDragSprite(picture);
    }
    m_pBoardGummy->setPosition(m_pBoard->getPosition());
    m_pBoardGummy->setOrgPositionDefault();
    m_pBoardGummy->setVisible(true);
    // The gummy cannot be dragged while it is being cut. _finishCutJellew turns touch on when it
    // is ready for the plate.
    m_pBoardGummy->setTouchEnabled(false);
}

void MakeGummyPizzaScene::_showKnife()
{
    _playEffect("vo_cut_gummy_candy.mp3");
    m_pKnife = _createDrageNode(localPath("make1/cut/knife.png"), true);
    if (!m_pKnife) return;
    addChildToContentLayer(m_pKnife);
    m_pKnife->stopAllActions();
    m_pKnife->setTouchEnabled(false);
    m_pKnife->setActionPoint(engine::Vec2(22, 180));
    _place(m_pKnife, visibleSize.width + 500, 300);
    DragNode* knife = m_pKnife;
    knife->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(-visibleSize.width, 0)),
                                              engine::CallFunc::create([knife] {
                                                  // The home position is taken after the slide. Taken
                                                  // earlier, it would be the start outside the screen,
                                                  // and back(0) would send the knife there.
                                                  knife->setOrgPositionDefault();
                                                  knife->setTouchEnabled(true);
                                              })));
}

void MakeGummyPizzaScene::_strokeKnife(const engine::Vec2& point)
{
    // A stroke that misses the gummy's box has no effect and is not counted.
    if (m_pBoardGummy && _dropBox(m_pBoardGummy).containsPoint(point)) _cutJellew(m_nBoardGummyKind);
}

void MakeGummyPizzaScene::_cutJellew(int kind)
{
    _playEffect("cut.mp3");
    // Down and up by the same 30, so a finished stroke leaves the knife where it was.
    m_pKnife->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, -30)),
                                                 engine::MoveBy::create(0.1f, engine::Vec2(0, 30))));
    // A count of 0, 2, 4 and 6 gives n = 1, 3, 5 and 7, so green plays pictures 1 to 2, 3 to 4, 5
    // to 6 and 7 to 8. Yellow starts one later, with 2 to 3, 4 to 5 and 6 to 7, because its
    // picture 1 is already on the board.
    const int n = m_nCutCount + 1;
    engine::Animate* cut =
        kind == 0 ? AnimationHelp::createAnimate(localPath("make1/cut/gummy_green_big"), n, n + 1, false, true, 0.2f, 1)
                  : AnimationHelp::createAnimate(localPath("make1/cut/gummy_yellow_"), n + 1, n + 2, false, true, 0.2f, 1);
    if (cut && m_pBoardGummy->getDragSprite()) m_pBoardGummy->getDragSprite()->runAction(cut);
    m_nCutCount += 2;
    if (m_nCutCount >= (kind == 0 ? kGreenCutLimit : kYellowCutLimit)) {
        _finishCutJellew(kind);
        m_pKnife->setTouchEnabled(false);
    }
}

void MakeGummyPizzaScene::_finishCutJellew(int kind)
{
    m_bBoardBusy = false;
    const std::size_t waiting = (kind == 0 ? m_vGreenGummies : m_vYellowGummies).size();
    // Passes the turn from the knife to the gummy. It is a callback because the guide reads the
    // piece plate's position, which is right only once the plate has arrived.
    auto handOver = [this] {
        m_pKnife->setTouchEnabled(false);
        m_pKnife->back(0);
        _guideMove(m_pBoard->getPosition(), m_pPiecePlate->getPosition());
        m_pBoardGummy->setTouchEnabled(true);
    };
    // Two still waiting out of three means this was the first gummy of its colour, so the plate
    // has to slide in first. For the second and third it is already there.
    if (waiting == kGummiesPerColour - 1) {
        m_pPiecePlate->runAction(engine::Sequence::create(
            engine::MoveBy::create(kSlide, engine::Vec2(-visibleSize.width / 2, 0)), engine::CallFunc::create(handOver)));
    } else {
        handOver();
    }
}

void MakeGummyPizzaScene::_putJellew(int kind)
{
    m_pBoardGummy->setTouchEnabled(false);
    m_pBoardGummy->setVisible(false);
    m_pBoardGummy->back(0);
    const std::size_t waiting = (kind == 0 ? m_vGreenGummies : m_vYellowGummies).size();
    // The number of gummies used up so far picks the picture: 2 waiting gives piece 1, 1 waiting
    // gives piece 2 and 0 waiting gives piece 3.
    const std::string picture = std::string(kind == 0 ? "make1/cut/gummy_green" : "make1/cut/gummy_yellow") +
                                std::to_string(kGummiesPerColour - waiting) + ".png";
    engine::Node* pieces = kind == 0 ? m_pGreenPieces : m_pYellowPieces;
    if (engine::Sprite* piece = _sprite(picture)) pieces->addChild(piece);
    // Frees the board: _dropSmallGummy takes no further gummy until this count is back at 0.
    m_nCutCount = 0;
    if (waiting == 0) _finishPutJellew(kind);
}

// After the last green piece the plates leave and come back with the yellow gummies. After the
// last yellow piece the knife and board leave too, and the white layer begins.
void MakeGummyPizzaScene::_finishPutJellew(int kind)
{
    const engine::Vec2 out(visibleSize.width / 2, 0);
    if (kind == 0) {
        runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this, out] {
                                               _hideTray();
                                               // The pieces hang on a node of their own and not on
                                               // the plate, so that node has to be moved out along
                                               // with it.
                                               for (engine::Node* node : {m_pGreenPieces,
                                                                          static_cast<engine::Node*>(m_pPiecePlate),
                                                                          static_cast<engine::Node*>(m_pGummyPlate)})
                                                   node->runAction(engine::MoveBy::create(kSlide, out));
                                           }),
                                           engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                               _showTray();
                                               _showJellewIngredient(1);
                                           })));
        return;
    }
    _playEffect("vo_first_step_done.mp3");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, out] {
            _hideTray();
            // The same way out for the yellow pieces; the green ones left with their own round.
            for (engine::Node* node : {m_pYellowPieces, static_cast<engine::Node*>(m_pPiecePlate),
                                       static_cast<engine::Node*>(m_pGummyPlate)})
                node->runAction(engine::MoveBy::create(kSlide, out));
            m_pKnife->setTouchEnabled(false);
            m_pKnife->runAction(engine::MoveBy::create(1.0f, engine::Vec2(-visibleSize.width, 0)));
            _removeBoard();
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            _createMakeVanillaUI();
            _playEffect("vo_next_step.mp3");
        })));
}
