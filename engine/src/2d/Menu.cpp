/*
 * Arranges menu items in a row or column and turns a touch into the activation of one of them. The
 * factories lead to initWithArray(), which centres the menu and registers a listener whose
 * callbacks lead back here. A touch that begins on an item is tracked until it ends or is
 * cancelled; moving it changes the selection, possibly to nothing, and lifting it activates the
 * item then selected. _tracking and _selectedItem carry this state between the callbacks.
 */
#include "engine/2d/Menu.h"

#include "2d/Creation.h"
#include "engine/2d/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

namespace engine {

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

Menu* Menu::createWithItems(std::vector<MenuItem*> items)
{
    Vector<MenuItem*> list;
    for (MenuItem* item : items) {
        // The list stops at the first null: {a, nullptr, b} gives a menu with only a.
        if (!item) break;
        list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items)
{
    return initialised(new (std::nothrow) Menu(), [&](Menu* menu) { return menu->initWithArray(items); });
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithItems({item}); }

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    for (MenuItem* item : items) addChild(item);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// ---- layout ----

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Starting at -padding leaves one gap fewer than there are items. Widths 100 and 50 with
    // padding 10 give 160, so x starts at -80 and the item centres land at -30 and 55.
    float width = -padding;
    for (Node* child : _children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width * 0.5f;
    for (Node* child : _children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    float height = -padding;
    for (Node* child : _children) height += child->getContentSize().height * child->getScaleY() + padding;
    // Begins at the top edge and works down, so the first child is the highest.
    float y = height * 0.5f;
    for (Node* child : _children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

// ---- touches ----

bool Menu::isShownOnScreen() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    // Goes backwards so that, of overlapping items, the one drawn last and seen on top wins.
    for (std::size_t i = _children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(_children[i]);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // Refusing while tracking keeps the menu to one touch at a time.
    if (_tracking || !_enabled || !isShownOnScreen()) return false;
    // getItemForTouch() relies on list order matching draw order, and a reorder since the last
    // visit may not have been sorted yet.
    sortAllChildren();
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    _selectedItem = item;
    _tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!_tracking) return;
    MenuItem* item = getItemForTouch(touch);
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*)
{
    if (!_tracking) return;
    // Keeps the menu alive should the item's callback release it.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = _selectedItem;
    // The state is cleared before activate(), so a callback that removes the item or the menu
    // finds no touch in progress.
    _selectedItem = nullptr;
    _tracking = false;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (!_tracking) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
    _tracking = false;
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == _selectedItem.get()) {
        // _tracking stays as it is, so the same touch can still slide on to another item.
        _selectedItem->unselected();
        _selectedItem = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit()
{
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
    _tracking = false;
    Layer::onExit();
}

std::string Menu::getDescription() const { return "<Menu | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
