/*
 * Runs a puzzle by showing and hiding sprites that already stand in a layout. init finds them and
 * has to come first; beginPuzzle then hides the pieces, and each successful addPuzzleUnit takes
 * one out of m_remaining until the last one leads to finish. m_pieces keeps the full set so that
 * all can be hidden together, while m_remaining only shrinks and is refilled by init alone.
 */
#include "Depends/Utils/PuzzleLayerManager.h"

#include <string>

#include "Depends/Utils/StudioParts.h"
#include "engine/2d/Sprite.h"

namespace {
void setShown(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}
} // namespace

void PuzzleLayerManager::init(engine::Node* root, int index)
{
    // A callback from an earlier puzzle is dropped here, so the owner has to set its own after
    // init.
    m_finishCallback = nullptr;
    m_pieces.clear();
    m_remaining.clear();
    const std::string where = "puzzle layout";
    engine::Node* puzzle = StudioParts::find(root, "puzzle" + std::to_string(index), where);
    // The container's name counts from 0 and the sprites' names from 1: index 0 looks in "puzzle0"
    // for "bg1", "bg1_1" and "puzzle1_1".
    const std::string n = std::to_string(index + 1);
    const auto sprite = [&](const std::string& name) {
        return puzzle ? StudioParts::findSprite(puzzle, name, where) : nullptr;
    };
    m_pBackground = sprite("bg" + n);
    m_pFinished = sprite("bg" + n + "_1");
    m_pPuzzleBackground = sprite("bg" + n + "_2");
    m_pShape = sprite("shape");
    for (int i = 1; i <= kPieceCount; ++i) {
        engine::Sprite* piece = sprite("puzzle" + n + "_" + std::to_string(i));
        if (!piece) continue;
        // Tags count from 0, so "puzzle1_3" gets tag 2. A missing piece leaves its tag unused, and
        // the puzzle is then complete with fewer pieces.
        piece->setTag(i - 1);
        m_pieces.pushBack(piece);
    }
    m_remaining.pushBack(m_pieces);
}

void PuzzleLayerManager::beginPuzzle()
{
    setShown(m_pBackground, false);
    setShown(m_pFinished, false);
    setShown(m_pShape, false);
    setShown(m_pPuzzleBackground, true);
    for (engine::Sprite* piece : m_pieces) piece->setVisible(false);
}

engine::Sprite* PuzzleLayerManager::addPuzzleUnit(const engine::Rect& worldArea, int tag)
{
    for (engine::Sprite* piece : m_remaining) {
        // A piece's position is in its parent's space, and the area is in world space, so it is
        // converted before the test.
        const engine::Vec2 world =
            piece->getParent() ? piece->getParent()->convertToWorldSpace(piece->getPosition()) : piece->getPosition();
        if (piece->getTag() != tag || !worldArea.containsPoint(world)) continue;
        piece->setVisible(true);
        // Erasing disturbs the list being looped over, so the code from here on returns without
        // taking another turn.
        m_remaining.eraseObject(piece);
        if (m_remaining.empty()) {
            // finish() hides the pieces again, including the one just revealed, so the last piece
            // is returned invisible. It runs before the callback, which therefore finds the
            // finished picture showing.
            finish();
            if (m_finishCallback) m_finishCallback();
        }
        return piece;
    }
    return nullptr;
}

void PuzzleLayerManager::finish()
{
    setShown(m_pBackground, false);
    setShown(m_pPuzzleBackground, false);
    setShown(m_pFinished, true);
    for (engine::Sprite* piece : m_pieces) piece->setVisible(false);
}

engine::Sprite* PuzzleLayerManager::copeShape() const
{
    if (!m_pShape) return nullptr;
    engine::Sprite* copy = engine::Sprite::createWithTexture(m_pShape->getTexture());
    copy->setPosition(m_pShape->getParent() ? m_pShape->getParent()->convertToWorldSpace(m_pShape->getPosition())
                                            : m_pShape->getPosition());
    return copy;
}
