#pragma once

#include <functional>

#include "Unit/NodeTouchListener.h"
#include "engine/2d/LayerColor.h"
#include "engine/base/Vector.h"
#include "engine/math/Rect.h"

namespace engine {
class Event;
class Renderer;
class Touch;
} // namespace engine

class CircularAdapter;

// A vertical list without ends: items are laid out one above the other (the last one below the first), an item
// passing one end re-enters at the other, and each item is pushed left by the square of its distance from the
// view's centre line, so the column bows like a wheel's rim. It follows the finger, glides on after release
// (x0.9 a frame), can snap the nearest item onto the snap line (half the view's height), can scroll to an item
// by itself, clips its items to its rectangle and reports taps on items (1-based positions).
class CircularScrollView : public engine::LayerColor {
public:
    static constexpr float kTapTravel = 10.0f;
    static constexpr float kInertiaFactor = 0.9f;
    static constexpr float kSnapSpeed = 3.0f;

    // Null when the set-up fails.
    static CircularScrollView* create(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);
    ~CircularScrollView() override;

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return m_viewSize; }
    // Retained; setting the adapter it already has changes nothing.
    void setAdapter(CircularAdapter* adapter);
    CircularAdapter* getAdapter() const { return m_pAdapter; }
    void setTouchEnable(bool enable);

    void addItem(engine::Node* item);
    void addItem(const engine::Vector<engine::Node*>& items);
    void removeItem(engine::Node* item);
    const engine::Vector<engine::Node*>& getItems() const { return m_items; }

    // The layout, when a change made it stale (run by every draw).
    void doLayout();
    void updateAllItemsPosition();
    void countNewViewSize();
    void verticalLayout();
    void horizontalLayout();
    void countBounds();
    void moveItems(const engine::Vec2& delta);
    void checkItemCirculation(engine::Node* item);
    engine::Node* getTouchNode(engine::Touch* touch) const;
    // The view's rectangle in world space.
    engine::Rect getViewRect() const;
    engine::Vec2 countAdjustDelta() const;

    void decelerateScrolling(float dt);
    void autoAdjustPosition(float dt);
    void autoScroll(float dt);
    void scrollToItem(float position, float duration);
    void scrollToFirst(float duration);
    void scrollToLast(float duration);

    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch*) {}

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

    bool isBusy() const { return m_bBusy; }
    float getSnapLine() const { return m_fSnapLine; }
    const engine::Size& getItemPitch() const { return m_itemPitch; }
    float getCycleLength() const { return m_fCycleLength; }

    bool m_bInertia = true;
    bool m_bSnap = false;
    std::function<void(CircularScrollView*, long)> m_itemClickCallback;
    std::function<void(engine::Node*)> m_itemSnapCallback;
    std::function<void()> m_moveCallback;

protected:
    CircularScrollView() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    void _bow(engine::Node* item) const;
    engine::Node* _snapCandidate() const;
    void _startSnapOrRest();
    void _rest();
    void _cancelTouchedItem();

    engine::Size m_viewSize;
    engine::Size m_itemPitch;
    float m_fCycleLength = 0.0f;
    bool m_bLayoutDirty = true;
    bool m_bBusy = false;
    float m_fSnapLine = 0.0f;
    engine::Vec2 m_snapStep;
    bool m_bLeftView = true;
    engine::Vec2 m_scrollStep;
    float m_fTouchTravel = 0.0f;
    float m_fScrollRemaining = 0.0f;
    engine::Node* m_pScrollTarget = nullptr;
    float m_fScrollSpeed = 0.0f;
    engine::Node* m_pTouchedItem = nullptr;
    CircularAdapter* m_pAdapter = nullptr; // retained
    float m_fLowerBound = 0.0f;
    float m_fUpperBound = 0.0f;
    engine::Vector<engine::Node*> m_items;
    NodeTouchListener m_touchListener;
};
