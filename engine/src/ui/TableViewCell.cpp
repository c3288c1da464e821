/*
 * Creates table cells and describes one in text by its index and tag.
 */
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

TableViewCell* TableViewCell::create() { return createWithInit<TableViewCell>(); }

std::string TableViewCell::getDescription() const
{
    return "TableViewCell idx = " + std::to_string(_idx) + " tag = " + std::to_string(_tag);
}

} // namespace engine::ui
