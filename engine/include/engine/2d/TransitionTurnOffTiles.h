#pragma once

#include <vector>

#include "engine/2d/TransitionScene.h"

namespace engine {

// The outgoing scene's tiles switch off in a random order, uncovering the incoming scene beneath. The order
// is drawn from the engine's random source when the transition enters.
class TransitionTurnOffTiles : public TransitionScene {
public:
    static constexpr int kRows = 12;

    static TransitionTurnOffTiles* create(float duration, Scene* scene);

    void onEnter() override;
    // Columns x rows: 12 rows, columns in proportion to the win size.
    int getColumns() const { return _columns; }
    int getRows() const { return kRows; }
    // Tile indices (row * columns + column) in the order they switch off.
    const std::vector<int>& getTileOrder() const { return _tileOrder; }
    // How many of the tiles in that order are off at the current progress.
    int getTilesOff() const;

protected:
    TransitionTurnOffTiles() = default;
    friend class TransitionScene;

    bool isInSceneOnTop() const override { return false; }

    int _columns = 1;
    std::vector<int> _tileOrder;
};

} // namespace engine
