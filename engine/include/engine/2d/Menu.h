#pragma once

#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/MenuItem.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// A layer of MenuItems, placed at the centre of the win size (items at (0, 0) sit there). Its swallowing
// one-by-one touch listener (scene-graph priority) takes a touch that begins on an enabled, visible item
// while the menu, its ancestors and the item are visible and the menu is enabled: the item is selected
// while the finger is on it (moving onto another item selects that one instead) and activated when the
// finger is lifted on it. A touch that takes no item goes on to whatever lies behind.
class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5.0f;

    static Menu* create();
    // Menu::create(a, b, ..., nullptr): the list ends at the first null.
    template <typename... Rest>
    static Menu* create(MenuItem* first, Rest... rest)
    {
        return createWithItems({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    virtual bool initWithArray(const Vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool isEnabled() const { return _enabled; }

    // Items side by side (in child order, centred on the menu's origin), `padding` apart; they assume
    // anchor (0.5, 0.5) and count with their scale.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Items one above the other, the first on top.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;
    std::string getDescription() const override;

protected:
    Menu() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    static Menu* createWithItems(std::vector<MenuItem*> items);
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // The front-most enabled, visible item under the touch, or null.
    MenuItem* getItemForTouch(Touch* touch);
    bool isShownOnScreen() const;

    bool _enabled = true;
    RefPtr<MenuItem> _selectedItem;
    bool _tracking = false;
};

} // namespace engine
