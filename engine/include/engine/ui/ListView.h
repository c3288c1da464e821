#pragma once

#include <string>
#include <sys/types.h>

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// A scroll view whose items are laid out one after another: HORIZONTAL from left to right, any other
// direction from top to bottom, items margin apart. Across the list an item is placed by the gravity (a
// column reads LEFT / RIGHT / CENTER_HORIZONTAL, a row TOP / BOTTOM / CENTER_VERTICAL; any other value
// centres). Items are placed by their bounding boxes, so anchor and scale are respected. The inner container
// becomes the items' total length (never less than the view). The list is laid out again whenever items,
// margin, gravity, direction or the view's size change, and by refreshView (after an item changed size).
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ~ListView() override;

    void pushBackCustomItem(Widget* item);
    // At `index` (clamped to 0..count).
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    const Vector<Widget*>& getItems() const { return _items; }
    // -1 when not an item.
    ssize_t getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setDirection(Direction direction) override;
    void refreshView();

    // Removing an item as a child of the list removes it from the items too. (An item taken off the inner
    // container directly stays listed: remove items through the list.)
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    std::string getDescription() const override;

protected:
    ListView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onSizeChanged() override;

private:
    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.0f;
};

} // namespace engine::ui
