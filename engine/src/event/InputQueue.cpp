/*
 * Buffers touch and key input under a mutex, then turns it into events when deliver is called.
 * Pushes append to _pending; deliver takes the whole batch and dispatches it in arrival order.
 * _live maps the id of each touch that is down to its Touch object, so the later phases of a touch
 * reuse the object made when it began.
 */
#include "engine/event/InputQueue.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
const char* phaseName(EventTouch::EventCode phase)
{
    switch (phase) {
    case EventTouch::EventCode::BEGAN: return "began";
    case EventTouch::EventCode::MOVED: return "moved";
    case EventTouch::EventCode::ENDED: return "ended";
    case EventTouch::EventCode::CANCELLED: return "cancelled";
    }
    return "?";
}
} // namespace

void InputQueue::pushTouches(EventTouch::EventCode phase, std::vector<std::pair<int, Vec2>> idsAndPoints)
{
    Item item;
    item.phase = phase;
    item.touches = std::move(idsAndPoints);
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(item));
}

void InputQueue::pushKey(EventKeyboard::KeyCode keyCode, bool pressed)
{
    Item item;
    item.isKey = true;
    item.keyCode = keyCode;
    item.pressed = pressed;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(item));
}

bool InputQueue::empty() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.empty();
}

void InputQueue::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.clear();
    // Touches still down are forgotten too, so a later move or end for their ids is ignored until
    // they begin again.
    _live.clear();
}

void InputQueue::deliver(EventDispatcher* dispatcher)
{
    std::vector<Item> items;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping under the lock lets dispatch run without it, so a handler may push input
        // without deadlocking; such input waits for the next deliver.
        items.swap(_pending);
    }
    // Holds a reference so that a handler releasing the dispatcher cannot destroy it mid-loop.
    RefPtr<EventDispatcher> keep(dispatcher);
    for (const Item& item : items) {
        if (item.isKey) {
            EventKeyboard event(item.keyCode, item.pressed);
            if (dispatcher) dispatcher->dispatchEvent(&event);
        } else {
            // Called even with a null dispatcher, because _live must still follow which touches
            // are down.
            deliverTouches(dispatcher, item);
        }
    }
}

void InputQueue::deliverTouches(EventDispatcher* dispatcher, const Item& item)
{
    using Code = EventTouch::EventCode;
    std::vector<RefPtr<Touch>> touches;
    for (const auto& [id, point] : item.touches) {
        auto live = _live.find(id);
        if (item.phase == Code::BEGAN) {
            if (live != _live.end()) {
                logLevel(LogLevel::Warning, "InputQueue: touch %d began while already down; ignored", id);
                continue;
            }
            RefPtr<Touch> touch(new Touch());
            // The RefPtr holds its own reference, so the one from new is dropped here.
            touch->release();
            touch->setTouchInfo(id, point);
            _live.emplace(id, touch);
            touches.push_back(touch);
        } else {
            if (live == _live.end()) {
                logLevel(LogLevel::Warning, "InputQueue: touch %d %s but not down; ignored", id, phaseName(item.phase));
                continue;
            }
            live->second->moveTo(point);
            touches.push_back(live->second);
            // An ended or cancelled touch leaves _live but stays alive through the reference in
            // touches until dispatch is over.
            if (item.phase != Code::MOVED) _live.erase(live);
        }
    }
    if (touches.empty() || !dispatcher) return;
    std::vector<Touch*> raw;
    raw.reserve(touches.size());
    for (const auto& touch : touches) raw.push_back(touch.get());
    EventTouch event(item.phase, std::move(raw));
    dispatcher->dispatchEvent(&event);
}

} // namespace engine
