#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/math/Rect.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// A four-piece shape puzzle over sprites of the owner's layout (child "puzzle<index>" of the root): a drop
// reveals the piece of its tag whose place lies in the dropped area; the fourth piece shows the finished
// picture and calls m_finishCallback. Parts missing from the layout are logged and left out.
class PuzzleLayerManager {
public:
    static constexpr int kPieceCount = 4;

    void init(engine::Node* root, int index);
    void beginPuzzle();
    // The placed piece, or null when no remaining piece of that tag stands in the area.
    engine::Sprite* addPuzzleUnit(const engine::Rect& worldArea, int tag);
    void finish();
    // A new sprite of the shape's picture at the shape's world position, for the caller to add.
    engine::Sprite* copeShape() const;

    const engine::Vector<engine::Sprite*>& getPieces() const { return m_pieces; }
    const engine::Vector<engine::Sprite*>& getRemaining() const { return m_remaining; }

    std::function<void()> m_finishCallback;

private:
    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pFinished = nullptr;
    engine::Sprite* m_pPuzzleBackground = nullptr;
    engine::Sprite* m_pShape = nullptr;
    engine::Vector<engine::Sprite*> m_pieces;
    engine::Vector<engine::Sprite*> m_remaining;
};
