#pragma once

#include "engine/2d/TransitionScene.h"

namespace engine {

// The outgoing scene splits into strips that slide apart over the first half; the incoming scene's strips
// slide together over the second. The strips are a grid picture drawn from the progress.
class TransitionSplit : public TransitionScene {
public:
    static constexpr int kStripCount = 3;

    // How far the strips are apart: 0 closed, 1 fully out (rises, then falls).
    float getSplitAmount() const;
    // True for rows (strips slide left and right), false for columns (up and down).
    virtual bool isRows() const = 0;

protected:
    TransitionSplit() = default;
    friend class TransitionScene;

    void updateProgress(float progress) override;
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
