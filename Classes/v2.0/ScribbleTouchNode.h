#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"
#include "v2.0/ScribbleNode.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A painting canvas that listens to touches itself (fixed priority 1, swallowing, no hit test): a finger going
// down stamps, moving draws a stroke from the previous point, lifting stamps again. Touch locations go to the
// virtual paint forms, so a deriving canvas can map them.
class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const engine::Size& size);
    ~ScribbleTouchNode() override;

    bool init(const engine::Size& size) override;

    bool isEnabled() const { return m_bEnabled; }

    // Refused while not enabled; otherwise stamps at the location (when painting on began) and claims it.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

protected:
    ScribbleTouchNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    bool m_bEnabled = true;
    bool m_bPaintOnBegan = true;
    bool m_bPaintOnMoved = true;
    bool m_bPaintOnEnded = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_pTouchListener;
};
