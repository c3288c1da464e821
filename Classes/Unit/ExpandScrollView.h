#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

// The engine's scroll view with three additions for the game's lists: it tells whether the current touch has
// moved more than 15 points along the scroll direction (so a drag that ends over an item is not a tap), it
// reports the phase of every touch it follows (0 began, 1 moved, 2 ended or cancelled), and its release
// handling (inertia, bounce back) can be switched off.
class ExpandScrollView : public engine::ui::ScrollView {
public:
    using TouchPhaseCallback = std::function<void(ExpandScrollView*, int phase)>;
    static constexpr float kScrollThreshold = 15.0f;

    static ExpandScrollView* create();
    bool init() override;

    // The current touch has scrolled; cleared at the next touch and when the touch is released.
    bool isScrolled() const { return m_bScrolled; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    TouchPhaseCallback m_touchPhaseCallback;
    bool m_bScrolled = false;
    bool m_bReleaseLogicEnabled = true;
    // World location where the current touch began.
    engine::Vec2 m_touchBeganPos;

protected:
    ExpandScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void handleReleaseLogic(engine::Touch* touch) override;

private:
    void _reportPhase(int phase);
};
