/*
 * Lines up widgets in the scroll view's inner container, top to bottom, or left to right when the
 * direction is horizontal. _items holds their order and has to agree with the container's
 * children, so adding and removing update both. Changes to the items, gravity, margin, direction
 * or view size end in refreshView, which resizes the inner container and places the whole list
 * again.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() { return createWithInit<ListView>(); }


ListView::~ListView() = default;

std::string ListView::getDescription() const { return "ListView tag = " + std::to_string(_tag); }

// ---- items ----

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

// Null and duplicates are ignored. The index is clamped: with three items, 9 appends and -1
// inserts at the front.
void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (!item || _items.contains(item)) return;
    addChild(item);
    if (item->getParent() != _innerContainer) return; // refused (it has another parent)
    _items.insert(static_cast<std::size_t>(std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(_items.size()))), item);
    refreshView();
}

void ListView::removeItem(ssize_t index)
{
    if (Widget* item = getItem(index)) removeChild(item);
}

void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(_items.size()) - 1); }

void ListView::removeAllItems()
{
    // Walks a copy, because removeChild erases from _items during the loop.
    for (Widget* item : Vector<Widget*>(_items)) removeChild(item);
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) return nullptr;
    return _items.at(static_cast<std::size_t>(index));
}

ssize_t ListView::getIndex(Widget* item) const { return _items.getIndex(item); }

void ListView::removeChild(Node* child, bool cleanup)
{
    auto* item = dynamic_cast<Widget*>(child);
    // Children that are not list items go straight to the base class and need no new layout.
    if (!item || !_items.contains(item)) {
        ScrollView::removeChild(child, cleanup);
        return;
    }
    // The list and the container both let go of the item below; this reference keeps it alive
    // until the method ends.
    RefPtr<Widget> keep(item);
    _items.eraseObject(item);
    ScrollView::removeChild(item, cleanup);
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Emptied first, so that refreshView finds no removed items.
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

// ---- layout ----

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    refreshView();
}

void ListView::setDirection(Direction direction)
{
    ScrollView::setDirection(direction);
    refreshView();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    // The size can change before init has made the inner container, and refreshView needs it.
    if (_innerContainer) refreshView();
}

// Sums the lengths, sizes the container, then places each item. Three items 40 high with margin 10
// give 140; their lower edges land at 100, 50 and 0.
void ListView::refreshView()
{
    const bool row = _direction == Direction::HORIZONTAL;
    float length = 0.0f;
    for (Widget* item : _items) {
        Rect box = item->getBoundingBox();
        length += row ? box.size.width : box.size.height;
    }
    // The check for empty matters: size() - 1 is unsigned and would wrap to a huge number.
    if (!_items.empty()) length += _itemsMargin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(row ? Size(length, _contentSize.height) : Size(_contentSize.width, length));

    // Read back because the container is never smaller than the view; a short column therefore
    // starts at the view's top.
    const Size& inner = getInnerContainerSize();
    // Where an item of `size` starts across the list.
    auto across = [&](float room, float size) {
        bool low = row ? _gravity == Gravity::BOTTOM : _gravity == Gravity::LEFT;
        bool high = row ? _gravity == Gravity::TOP : _gravity == Gravity::RIGHT;
        // A gravity that belongs to the other direction, such as LEFT in a row, falls through to
        // centring.
        return low ? 0.0f : high ? room - size : (room - size) / 2.0f;
    };
    float along = row ? 0.0f : inner.height;
    for (Widget* item : _items) {
        Rect box = item->getBoundingBox();
        // Offset from the box corner to the item's position, which lets any anchor or scale work:
        // an unscaled item 40 high anchored at its middle has a y offset of 20.
        Vec2 fromBox = item->getPosition() - box.origin;
        if (row) {
            item->setPosition(Vec2(along, across(inner.height, box.size.height)) + fromBox);
            along += box.size.width + _itemsMargin;
        } else {
            along -= box.size.height;
            item->setPosition(Vec2(across(inner.width, box.size.width), along) + fromBox);
            along -= _itemsMargin;
        }
    }
}

} // namespace engine::ui
