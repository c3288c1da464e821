#pragma once

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventDispatcher;

// Input waiting for the next frame. Hosts and the test harness push from any thread; the director delivers
// it once per frame, in push order. The queue owns one Touch per live finger id: began creates it, moved
// updates it, ended and cancelled deliver it and then forget it.
class InputQueue {
public:
    // One phase for several fingers at once (ids and locations in design points).
    void pushTouches(EventTouch::EventCode phase, std::vector<std::pair<int, Vec2>> idsAndPoints);
    void touchBegan(int id, const Vec2& point) { pushTouches(EventTouch::EventCode::BEGAN, {{id, point}}); }
    void touchMoved(int id, const Vec2& point) { pushTouches(EventTouch::EventCode::MOVED, {{id, point}}); }
    void touchEnded(int id, const Vec2& point) { pushTouches(EventTouch::EventCode::ENDED, {{id, point}}); }
    void touchCancelled(int id, const Vec2& point) { pushTouches(EventTouch::EventCode::CANCELLED, {{id, point}}); }
    void pushKey(EventKeyboard::KeyCode keyCode, bool pressed);

    // Dispatches everything pushed before the call (main thread). A move or end for an id that is not down
    // and a began for an id that is already down are dropped with a log line.
    void deliver(EventDispatcher* dispatcher);
    bool empty() const;
    // Drops the pending input and forgets the fingers that are down (main thread).
    void clear();

private:
    struct Item {
        bool isKey = false;
        EventTouch::EventCode phase = EventTouch::EventCode::BEGAN;
        std::vector<std::pair<int, Vec2>> touches;
        EventKeyboard::KeyCode keyCode = EventKeyboard::KeyCode::KEY_NONE;
        bool pressed = false;
    };
    void deliverTouches(EventDispatcher* dispatcher, const Item& item);

    mutable std::mutex _mutex;
    std::vector<Item> _pending;
    std::map<int, RefPtr<Touch>> _live;
};

} // namespace engine
