#pragma once

#include <vector>

#include "engine/2d/TiledGrid3D.h"
#include "engine/2d/TransitionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {

// The outgoing scene's tiles switch off in a random order, uncovering the incoming scene beneath. The order
// is drawn from the engine's random source when the transition enters. The tiles are those of a grid
// picture of the outgoing scene; a tile that is off shrinks to nothing.
class TransitionTurnOffTiles : public TransitionScene {
public:
    static constexpr int kRows = 12;

    static TransitionTurnOffTiles* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    // Columns x rows: 12 rows, columns in proportion to the win size.
    int getColumns() const { return _columns; }
    int getRows() const { return kRows; }
    // Tile indices (row * columns + column) in the order they switch off.
    const std::vector<int>& getTileOrder() const { return _tileOrder; }
    // How many of the tiles in that order are off at the current progress.
    int getTilesOff() const;
    // The tiles' grid while the transition runs (null before it enters and after it exits).
    TiledGrid3D* getGrid() const { return _grid.get(); }

protected:
    TransitionTurnOffTiles() = default;
    friend class TransitionScene;

    bool isInSceneOnTop() const override { return false; }
    void updateProgress(float progress) override;
    GridBase* gridFor(const Scene* scene) const override;

    int _columns = 1;
    std::vector<int> _tileOrder;
    RefPtr<TiledGrid3D> _grid;
    int _tilesShownOff = 0; // tiles of the order the grid shows off
};

} // namespace engine
