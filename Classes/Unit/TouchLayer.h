#pragma once

#include <functional>

#include "engine/2d/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A full-screen layer that hands every touch reaching it to three function objects and lets it go on to
// what lies below: it claims every touch that begins but never swallows one. Cancelled touches are not
// reported.
class TouchLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Touch*, engine::Event*)>;

    static TouchLayer* create();
    bool init() override;

    // Calls m_beganCallback (when set); always claims.
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMove(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);

    Callback m_beganCallback;
    Callback m_movedCallback;
    Callback m_endedCallback;

protected:
    TouchLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
