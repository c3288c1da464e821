#pragma once

#include <functional>

#include "engine/2d/Layer.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A transparent full-screen layer that turns touches into eat events without swallowing them: a touch's
// beginning calls m_eatBeganCallback with its world point and whether m_drinkRect holds it (edges included),
// its end or cancellation calls m_eatEndedCallback with its world point. An unset callback is skipped.
class EatLayer : public engine::Layer {
public:
    using BeganCallback = std::function<void(engine::Vec2 location, bool inDrinkRect)>;
    using EndedCallback = std::function<void(engine::Vec2 location)>;

    static EatLayer* create();
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void setDrinkable(bool drinkable) { m_bDrinkable = drinkable; }

    BeganCallback m_eatBeganCallback;
    EndedCallback m_eatEndedCallback;
    bool m_bDrinkable = false;
    engine::Rect m_drinkRect; // world space

protected:
    EatLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
