#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TouchFollowingLayout.h"

namespace engine::ui {

// A view onto a larger inner container that the finger drags. Anchor (0, 0); the view is its content size.
//
// The inner container (a Layout, anchor (0, 0)) is never smaller than the view and starts with its top-left
// corner at the view's top-left corner; it may move between (view - inner) and (0, 0). Children added to
// the scroll view go to the inner container. The view clips its content with the scissor (on by default).
//
// Touches: the view follows one touch at a time, its own or one passed on by a descendant widget. Its own
// touches drag at once; a passed-on touch stays with the widget until the finger has moved more than
// FollowedTouch::kTakeOverDistance along the scroll direction, then the view takes it over (the widget's
// press ends CANCELED) and drags. Passed-on touches go through the same virtual onTouch... handlers (with a
// null event), so subclasses see every touch the view follows. A press stops any auto-scroll or inertia.
// Releasing runs handleReleaseLogic: bounce back when dragged past an edge, else inertia.
//
// Auto-scrolls (the scroll-to forms) advance in the scheduler's update, first in the frame after the one that
// started them, and end exactly on their target on the update at which their time has passed; a new one
// replaces a running one, a jump or a press stops it.
class ScrollView : public TouchFollowingLayout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // Inertia: the finger's velocity over its last kVelocityWindow seconds, at most kMaxInertiaSpeed points
    // per second, decays by exp(-t / kInertiaTimeConstant) (kOutOfBoundsTimeConstant past an edge) until
    // below kInertiaStopSpeed. A bounce back takes kBounceBackTime, decelerating.
    static constexpr float kVelocityWindow = 0.1f;
    static constexpr float kMaxInertiaSpeed = 5000.0f;
    static constexpr float kInertiaTimeConstant = 1.0f / 3.0f;
    static constexpr float kOutOfBoundsTimeConstant = 1.0f / 30.0f;
    static constexpr float kInertiaStopSpeed = 15.0f;
    static constexpr float kBounceBackTime = 0.3f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    // ---- direction and inner container ----
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _innerContainer; }
    // The size asked for, never smaller than the view. The content's top edge keeps its distance from the
    // view's top edge and its left edge its x, then the position is brought into range.
    virtual void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Lower-left corner of the inner container in the view's space. Setting it is a jump (clamped into range).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // ---- switches ----
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    // Kept for callers; no bar is drawn.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    // ---- scrolling from code: percent 0 = left / top, 100 = right / bottom (clamped to 0..100) ----
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // 0 when the content has no room to scroll along that axis.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    bool isAutoScrolling() const { return _autoScroll.running; }
    bool isInertiaScrolling() const { return _inertiaRunning; }
    void stopAutoScroll() { _autoScroll.running = false; }

    // ---- touch state ----

    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

    // ---- children go to the inner container ----
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layout::getChildByName;
    using Layout::getChildByTag;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // ---- touches ----

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override;

protected:
    ScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    // The steps of a followed touch: press (stops auto-scroll and inertia), drag, release (bounce back or
    // inertia). Subclasses may override them; the handlers above call them for own and passed-on touches.
    void handlePressLogic(Touch* touch) override;
    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    // Called after every move of the inner container, before the SCROLLING event.
    virtual void onInnerContainerMoved() {}
    void onSizeChanged() override;

    // Moves the content there (no clamping), sending SCROLLING and the edge events.
    void moveInnerContainerTo(const Vec2& position);
    // Starts an auto-scroll of the content to `position` (clamped into range), replacing a running one.
    void startAutoScroll(const Vec2& position, float time, bool attenuated);
    // Stops auto-scroll and inertia and moves the content to `position` clamped into range.
    void jumpTo(const Vec2& position);
    // The range of the inner container's position: (view - inner) to (0, 0).
    Vec2 minPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    bool followsHorizontally() const override { return scrollsHorizontally(); }
    bool followsVertically() const override { return scrollsVertically(); }
    bool scrollsHorizontally() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool scrollsVertically() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;

private:
    struct AutoScroll {
        bool running = false;
        Vec2 start;
        Vec2 delta;
        float time = 0.0f;
        float elapsed = 0.0f;
        bool attenuated = false;
        std::uint64_t startFrame = 0;
    };
    struct Sample {
        double time;
        Vec2 location;
    };
    enum Edge : unsigned { EDGE_TOP = 1, EDGE_BOTTOM = 2, EDGE_LEFT = 4, EDGE_RIGHT = 8 };

    void dispatchEvent(EventType type);
    unsigned edgesReached() const;
    unsigned edgesPassed() const;
    Vec2 maskToDirection(const Vec2& v) const;
    Vec2 releaseVelocity() const;
    void startBounceBack();
    void stepAutoScroll(float dt);
    void stepInertia(float dt);
    Vec2 dragTarget(const Vec2& delta) const;
    void updateInnerContainerSize();

    Size _requestedInnerSize;
    // The view's height when the inner container was last sized.
    float _laidOutViewHeight = 0.0f;
    AutoScroll _autoScroll;
    bool _inertiaRunning = false;
    Vec2 _inertiaVelocity;
    double _clock = 0.0;
    std::vector<Sample> _samples;
    ccScrollViewCallback _eventCallback;
};

} // namespace engine::ui
