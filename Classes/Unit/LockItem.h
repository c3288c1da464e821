#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

// A picture (optionally over a background picture, optionally under a lock picture) that reports touches on it
// without taking them from anything else: a touch that begins on the picture calls m_itemTouchBeganCallback, and when that touch ends
// on the picture m_itemTouchEndedCallback. How far the finger moved in between is not looked at; an owner
// inside a scroll view asks the view whether it scrolled. The picture is centred on the node's position.
class LockItem : public engine::Node {
public:
    using Callback = std::function<void(LockItem*)>;

    static LockItem* create();
    bool init() override;

    // The item's picture; the node takes its size. An empty or missing picture leaves the item without one,
    // and such an item never reacts. When locked and the lock picture is not empty, the lock picture is shown
    // in front of it (local z-order 10); a later call replaces both.
    void initWithName(const std::string& itemImage, const std::string& lockImage = "", bool locked = false);
    // The first call puts the background behind the picture; later calls change its picture.
    void setBg(const std::string& bgImage);
    // Off: new touches are not looked at (a touch taken before still reports its end).
    void setItemTouchEnable(bool enabled) { m_bItemTouchEnabled = enabled; }

    virtual bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchCancelled(engine::Touch* touch, engine::Event* event);

    Callback m_itemTouchEndedCallback;
    Callback m_itemTouchBeganCallback;

protected:
    LockItem() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool _hits(const engine::Vec2& worldPoint) const;

    engine::Sprite* m_pBg = nullptr;   // a child
    engine::Sprite* m_pItem = nullptr; // a child
    engine::Sprite* m_pLock = nullptr; // a child
    bool m_bItemTouchEnabled = false;
};
