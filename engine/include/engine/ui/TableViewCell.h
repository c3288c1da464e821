#pragma once

#include <string>
#include <sys/types.h>

#include "engine/2d/Node.h"

namespace engine::ui {

// A row (or column) of a TableView: a plain node, anchor (0, 0), placed by the table at its index's offset.
// Cells that scroll out are kept for reuse (TableView::dequeueCell) with their children.
class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index (the table calls it when the cell is put aside for reuse).
    void reset() { _idx = INVALID_INDEX; }
    std::string getDescription() const override;

protected:
    TableViewCell() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    ssize_t _idx = INVALID_INDEX;
};

} // namespace engine::ui
