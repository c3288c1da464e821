#pragma once

#include "engine/2d/TiledGrid3D.h"
#include "engine/2d/TransitionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {

// The outgoing scene splits into strips that slide apart over the first half; the incoming scene's strips
// slide together over the second. The strips are the tiles of a grid picture of the scene shown: the
// first, third, ... strip slides right (rows) or up (columns), the others the opposite way, by the split
// amount times the screen's width (rows) or height (columns).
class TransitionSplit : public TransitionScene {
public:
    static constexpr int kStripCount = 3;

    // How far the strips are apart: 0 closed, 1 fully out (rises, then falls).
    float getSplitAmount() const;
    // True for rows (strips slide left and right), false for columns (up and down).
    virtual bool isRows() const = 0;
    // The strips' grid while the transition runs (null before it enters and after it exits).
    TiledGrid3D* getGrid() const { return _grid.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    TransitionSplit() = default;
    friend class TransitionScene;

    void updateProgress(float progress) override;
    GridBase* gridFor(const Scene* scene) const override;

    RefPtr<TiledGrid3D> _grid;
};

class TransitionSplitRows : public TransitionSplit {
public:
    static TransitionSplitRows* create(float duration, Scene* scene);
    bool isRows() const override { return true; }

protected:
    TransitionSplitRows() = default;
    friend class TransitionScene;
};

class TransitionSplitCols : public TransitionSplit {
public:
    static TransitionSplitCols* create(float duration, Scene* scene);
    bool isRows() const override { return false; }

protected:
    TransitionSplitCols() = default;
    friend class TransitionScene;
};

} // namespace engine
