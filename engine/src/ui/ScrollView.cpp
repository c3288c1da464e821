/*
 * Moves a clipped inner container that holds the children. Its position runs from minPosition up
 * to zero: y = 0 shows the bottom of the content, the lowest y its top, x = 0 its left side. A
 * press stops any motion, moves drag the content and record samples, and a release starts a bounce
 * back or inertia. update then advances either the auto-scroll or the inertia. Position changes go
 * through moveInnerContainerTo, which sends the scrolling and edge events.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Director.h"

namespace engine::ui {

namespace {

// Slack for float rounding when positions are compared with the edges.
constexpr float kEdgeTolerance = 1e-3f;
constexpr float kTimeTolerance = 1e-4f;

// Decelerating ease of an attenuated auto-scroll.
float easeOutCubic(float t)
{
    // Fast at first, slow at the end: halfway through the time, 1 - 0.125 = 0.875 of the way is
    // done.
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

float clampPercent(float percent) { return std::clamp(percent, 0.0f, 100.0f); }

// One axis of a drag: past [lo, hi] the content follows at half the finger's movement when it may bounce.
float dragAxis(float position, float delta, float lo, float hi, bool bounce)
{
    float target = position + delta;
    if (!bounce) return std::clamp(target, lo, hi);
    if (target > hi) {
        // Only the part beyond the edge is halved. With hi = 0, going from -10 by 30 targets 20
        // and ends at 10; from 10, already outside, it targets 40 and ends at 25.
        float from = std::max(position, hi);
        return from + (target - from) * 0.5f;
    }
    if (target < lo) {
        float from = std::min(position, lo);
        return from + (target - from) * 0.5f;
    }
    return target;
}

std::uint64_t currentFrame() { return Director::getInstance()->getTotalFrames(); }

} // namespace

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

ScrollView::~ScrollView() = default;

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    _innerContainer = Layout::create();
    if (!_innerContainer) return false;
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    // Calls the base class by name, because this class's own addChild passes children to the inner
    // container itself.
    Layout::addChild(_innerContainer, 1, INVALID_TAG);
    // Size changes before this point skipped the container, so it is sized once here.
    updateInnerContainerSize();
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

std::string ScrollView::getDescription() const { return "ScrollView tag = " + std::to_string(_tag); }

// ---- direction and inner container ----

void ScrollView::setDirection(Direction direction) { _direction = direction; }

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size)
{
    // The wish is stored unchanged, apart from the size in use: a height of 100 in a view of 200
    // gives 200, and drops to 100 if the view shrinks to 80.
    _requestedInnerSize = size;
    updateInnerContainerSize();
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // The base init can change the size before the container exists.
    if (_innerContainer) updateInnerContainerSize();
}

// Makes the container at least as large as the view and keeps the content's top edge where it was.
// With a view of 200 and content of 500 at y = -300 the gap is 0; growing the content to 600 moves
// it to -400, so the top still shows.
void ScrollView::updateInnerContainerSize()
{
    const Size& view = _contentSize;
    Size old = _innerContainer->getContentSize();
    Size inner(std::max(_requestedInnerSize.width, view.width), std::max(_requestedInnerSize.height, view.height));
    Vec2 position = _innerContainer->getPosition();
    // Gap between the view's top edge and the content's top edge, measured before the change. The view's
    // own height has already changed, so measure against the height the content was laid out in.
    float topGap = _laidOutViewHeight - (position.y + old.height);
    // Updated only after the gap was measured against the old height.
    _laidOutViewHeight = view.height;
    _innerContainer->setContentSize(inner);
    moveInnerContainerTo(clampPosition(Vec2(position.x, view.height - topGap - inner.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { jumpTo(position); }

// The lowest allowed position per axis: a view of 200 with content of 500 gives -300. It is never
// above zero, which std::clamp in clampPosition relies on.
Vec2 ScrollView::minPosition() const
{
    const Size& inner = _innerContainer->getContentSize();
    return {std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height)};
}

Vec2 ScrollView::clampPosition(const Vec2& position) const
{
    Vec2 lo = minPosition();
    return {std::clamp(position.x, lo.x, 0.0f), std::clamp(position.y, lo.y, 0.0f)};
}

// ---- scrolling from code ----

void ScrollView::scrollToTop(float time, bool attenuated)
{
    // The top of the content shows at the lowest y; x keeps its present value.
    startAutoScroll(Vec2(getInnerContainerPosition().x, minPosition().y), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0.0f), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    startAutoScroll(Vec2(0.0f, getInnerContainerPosition().y), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    startAutoScroll(Vec2(minPosition().x, getInnerContainerPosition().y), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    // Percent counts from the top while y counts from the bottom, hence the inversion: with a
    // minimum of -300, 0 gives -300, 25 gives -225 and 100 gives 0.
    float y = minPosition().y * (1.0f - clampPercent(percent) / 100.0f);
    startAutoScroll(Vec2(getInnerContainerPosition().x, y), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    // No inversion here, as 0 percent is the left side at x = 0: with a minimum of -400, 25 gives
    // -100.
    float x = minPosition().x * clampPercent(percent) / 100.0f;
    startAutoScroll(Vec2(x, getInnerContainerPosition().y), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated)
{
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * clampPercent(percent.x) / 100.0f, lo.y * (1.0f - clampPercent(percent.y) / 100.0f)),
                    time, attenuated);
}

void ScrollView::jumpToTop() { jumpTo(Vec2(getInnerContainerPosition().x, minPosition().y)); }

void ScrollView::jumpToBottom() { jumpTo(Vec2(getInnerContainerPosition().x, 0.0f)); }

void ScrollView::jumpToLeft() { jumpTo(Vec2(0.0f, getInnerContainerPosition().y)); }

void ScrollView::jumpToRight() { jumpTo(Vec2(minPosition().x, getInnerContainerPosition().y)); }

void ScrollView::jumpToPercentVertical(float percent)
{
    jumpTo(Vec2(getInnerContainerPosition().x, minPosition().y * (1.0f - clampPercent(percent) / 100.0f)));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    jumpTo(Vec2(minPosition().x * clampPercent(percent) / 100.0f, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    Vec2 lo = minPosition();
    jumpTo(Vec2(lo.x * clampPercent(percent.x) / 100.0f, lo.y * (1.0f - clampPercent(percent.y) / 100.0f)));
}

// The reverse of the percent scroll: y = -225 with 300 to scroll gives 25. Content that fits
// reports 0, and a drag past an edge can give values outside 0 to 100.
float ScrollView::getScrolledPercentVertical() const
{
    float room = -minPosition().y;
    if (room <= 0.0f) return 0.0f;
    return (getInnerContainerPosition().y + room) / room * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float room = -minPosition().x;
    if (room <= 0.0f) return 0.0f;
    return -getInnerContainerPosition().x / room * 100.0f;
}

// Stops both kinds of motion first, or the next update would carry the content away from the new
// position. A cancelled auto-scroll sends no AUTOSCROLL_ENDED.
void ScrollView::jumpTo(const Vec2& position)
{
    _autoScroll.running = false;
    _inertiaRunning = false;
    moveInnerContainerTo(clampPosition(position));
}

// Only records the motion; update carries it out. The target is clamped but the start is not,
// which lets startBounceBack begin outside the edges.
void ScrollView::startAutoScroll(const Vec2& position, float time, bool attenuated)
{
    _inertiaRunning = false;
    Vec2 start = getInnerContainerPosition();
    _autoScroll.running = true;
    _autoScroll.start = start;
    _autoScroll.delta = clampPosition(position) - start;
    // The minimum avoids a division by zero, and a time of 0 ends at the first step.
    _autoScroll.time = std::max(time, kTimeTolerance);
    _autoScroll.elapsed = 0.0f;
    _autoScroll.attenuated = attenuated;
    _autoScroll.startFrame = currentFrame();
}

void ScrollView::stepAutoScroll(float dt)
{
    // Started during this frame: first advanced by the next frame's update.
    if (_autoScroll.startFrame == currentFrame()) return;
    _autoScroll.elapsed += dt;
    bool done = _autoScroll.elapsed >= _autoScroll.time - kTimeTolerance;
    float t = done ? 1.0f : _autoScroll.elapsed / _autoScroll.time;
    float progress = _autoScroll.attenuated ? easeOutCubic(t) : t;
    // The last step uses the full delta, so the end does not depend on rounding in the progress.
    Vec2 target = done ? _autoScroll.start + _autoScroll.delta : _autoScroll.start + _autoScroll.delta * progress;
    // Cleared before the move, because a callback may start a new auto-scroll. If one did, running
    // is true again below and the ended event is left out.
    if (done) _autoScroll.running = false;
    moveInnerContainerTo(target);
    if (done && !_autoScroll.running) dispatchEvent(EventType::AUTOSCROLL_ENDED);
}

// ---- moving and events ----

void ScrollView::moveInnerContainerTo(const Vec2& position)
{
    // No movement means no events.
    if (position == getInnerContainerPosition()) return;
    // The callbacks below may release this view; the reference keeps it alive until the method
    // returns.
    RefPtr<ScrollView> self(this);
    unsigned before = edgesReached();
    _innerContainer->setPosition(position);
    onInnerContainerMoved();
    dispatchEvent(EventType::SCROLLING);
    // An edge is reported only on arrival: content already at the top that moves sideways does not
    // send SCROLL_TO_TOP again.
    unsigned arrived = edgesReached() & ~before;
    if (arrived & EDGE_TOP) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (arrived & EDGE_BOTTOM) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (arrived & EDGE_LEFT) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (arrived & EDGE_RIGHT) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

// Content that fits the view on an axis counts as being at both of that axis's edges, since both
// limits are zero.
unsigned ScrollView::edgesReached() const
{
    Vec2 p = getInnerContainerPosition();
    Vec2 lo = minPosition();
    unsigned edges = 0;
    if (p.y <= lo.y + kEdgeTolerance) edges |= EDGE_TOP;
    if (p.y >= -kEdgeTolerance) edges |= EDGE_BOTTOM;
    if (p.x >= -kEdgeTolerance) edges |= EDGE_LEFT;
    if (p.x <= lo.x + kEdgeTolerance) edges |= EDGE_RIGHT;
    return edges;
}

// Unlike edgesReached, this needs a position beyond the edge by more than the tolerance, so
// content resting on an edge causes no bounce.
unsigned ScrollView::edgesPassed() const
{
    Vec2 p = getInnerContainerPosition();
    Vec2 lo = minPosition();
    unsigned edges = 0;
    if (p.y < lo.y - kEdgeTolerance) edges |= EDGE_TOP;
    if (p.y > kEdgeTolerance) edges |= EDGE_BOTTOM;
    if (p.x > kEdgeTolerance) edges |= EDGE_LEFT;
    if (p.x < lo.x - kEdgeTolerance) edges |= EDGE_RIGHT;
    return edges;
}

void ScrollView::dispatchEvent(EventType type)
{
    // Calls a copy, so the callback may replace or clear _eventCallback while it runs.
    if (auto callback = _eventCallback) callback(this, type);
}

// ---- touches ----

void ScrollView::handlePressLogic(Touch* touch)
{
    _autoScroll.running = false;
    _inertiaRunning = false;
    // A new touch starts with its own samples, so the velocity never mixes two touches.
    _samples.clear();
    _samples.push_back({_clock, convertToNodeSpace(touch->getLocation())});
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    Vec2 location = convertToNodeSpace(touch->getLocation());
    Vec2 delta = maskToDirection(location - convertToNodeSpace(touch->getPreviousLocation()));
    // Keep what the velocity needs: the samples of the window and the last one before it.
    auto stale = std::find_if(_samples.begin(), _samples.end(),
                              [&](const Sample& s) { return s.time >= _clock - kVelocityWindow; });
    // find_if stops at the first sample inside the window. Stepping back one is valid because it
    // is not the beginning, and it keeps the reference that releaseVelocity needs.
    if (stale != _samples.begin()) _samples.erase(_samples.begin(), stale - 1);
    // Recorded even when the masked movement is zero, so the latest finger position is known at
    // release.
    _samples.push_back({_clock, location});
    if (delta.isZero()) return;
    moveInnerContainerTo(dragTarget(delta));
}

Vec2 ScrollView::dragTarget(const Vec2& delta) const
{
    Vec2 p = getInnerContainerPosition();
    Vec2 lo = minPosition();
    return {dragAxis(p.x, delta.x, lo.x, 0.0f, _bounceEnabled), dragAxis(p.y, delta.y, lo.y, 0.0f, _bounceEnabled)};
}

void ScrollView::handleReleaseLogic(Touch*)
{
    // Has to be read before the samples are cleared.
    Vec2 velocity = releaseVelocity();
    _samples.clear();
    // Content left outside the edges bounces back whatever the finger's speed; inertia starts only
    // from within them.
    if (_bounceEnabled && edgesPassed()) {
        startBounceBack();
        return;
    }
    if (_inertiaScrollEnabled && velocity.length() > kInertiaStopSpeed) {
        _inertiaRunning = true;
        _inertiaVelocity = velocity;
    }
}

// Average speed over the window, in the view's units per second: 30 units in 0.1 s give 300. Fewer
// than two samples give zero.
Vec2 ScrollView::releaseVelocity() const
{
    if (_samples.size() < 2) return Vec2::ZERO;
    // The finger's displacement over the last window (or the whole touch when shorter): the reference is
    // where it was at the window's start, i.e. the last sample taken before it.
    double windowStart = _clock - kVelocityWindow;
    const Sample* reference = &_samples.front();
    for (const Sample& s : _samples) {
        if (s.time > windowStart) break;
        reference = &s;
    }
    // A reference older than the window counts from the window's start, so time spent resting
    // before it does not lower the speed.
    double since = std::max(reference->time, windowStart);
    double span = _clock - since;
    // _clock moves only in update, so a touch that begins and ends between two updates spans no
    // time and cannot be divided by it.
    if (span <= 0.0) return Vec2::ZERO;
    Vec2 velocity = maskToDirection((_samples.back().location - reference->location) / static_cast<float>(span));
    float speed = velocity.length();
    // Scales the whole vector, which caps the speed but keeps the direction.
    if (speed > kMaxInertiaSpeed) velocity = velocity * (kMaxInertiaSpeed / speed);
    return velocity;
}

Vec2 ScrollView::maskToDirection(const Vec2& v) const
{
    return {scrollsHorizontally() ? v.x : 0.0f, scrollsVertically() ? v.y : 0.0f};
}

void ScrollView::startBounceBack()
{
    // Read before the events go out, because a callback may move the content.
    unsigned passed = edgesPassed();
    startAutoScroll(clampPosition(getInnerContainerPosition()), kBounceBackTime, true);
    if (passed & EDGE_TOP) dispatchEvent(EventType::BOUNCE_TOP);
    if (passed & EDGE_BOTTOM) dispatchEvent(EventType::BOUNCE_BOTTOM);
    if (passed & EDGE_LEFT) dispatchEvent(EventType::BOUNCE_LEFT);
    if (passed & EDGE_RIGHT) dispatchEvent(EventType::BOUNCE_RIGHT);
}

// Slows the velocity, moves by it, and stops below kInertiaStopSpeed. The exponential makes the
// slowing independent of the frame rate: two steps of 0.01 s shrink the velocity as much as one of
// 0.02 s.
void ScrollView::stepInertia(float dt)
{
    Vec2 p = getInnerContainerPosition();
    Vec2 lo = minPosition();
    auto decay = [&](float v, float position, float min) {
        // Moving further out past an edge uses its own time constant; moving back in uses the
        // normal one.
        bool outward = (position > 0.0f && v > 0.0f) || (position < min && v < 0.0f);
        return v * std::exp(-dt / (outward ? kOutOfBoundsTimeConstant : kInertiaTimeConstant));
    };
    _inertiaVelocity = Vec2(decay(_inertiaVelocity.x, p.x, lo.x), decay(_inertiaVelocity.y, p.y, lo.y));
    Vec2 target = p + _inertiaVelocity * dt;
    if (!_bounceEnabled) {
        Vec2 clamped = clampPosition(target);
        // Without bounce, an axis that hits its edge loses its speed while the other one goes on.
        if (clamped.x != target.x) _inertiaVelocity.x = 0.0f;
        if (clamped.y != target.y) _inertiaVelocity.y = 0.0f;
        target = clamped;
    }
    if (_inertiaVelocity.length() <= kInertiaStopSpeed) _inertiaRunning = false;
    moveInnerContainerTo(target);
    // Inertia that ran out beyond an edge hands over to the bounce back, which returns the
    // content.
    if (!_inertiaRunning && _bounceEnabled && edgesPassed()) startBounceBack();
}

void ScrollView::update(float dt)
{
    // Callbacks sent from the steps below may release the view.
    RefPtr<ScrollView> self(this);
    // Advances even with no motion running, so a finger that rests lets its old samples fall out
    // of the velocity window.
    _clock += dt;
    // One motion per frame, the auto-scroll first.
    if (_autoScroll.running) {
        stepAutoScroll(dt);
    } else if (_inertiaRunning) {
        stepInertia(dt);
    }
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // Auto-scroll, inertia and the sample clock all depend on update being called.
    scheduleUpdate();
}

void ScrollView::onExit()
{
    _samples.clear();
    TouchFollowingLayout::onExit();
}

// ---- children go to the inner container ----

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

// Children really live in the inner container, so they scroll with it and their positions count
// from its lower-left corner.
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _innerContainer->addChild(child, localZOrder, name);
}

// Looks only among the inner container's children, so the container itself is not found this way.
Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }

void ScrollView::removeChild(Node* child, bool cleanup) { _innerContainer->removeChild(child, cleanup); }

// Empties the inner container but leaves the container in place, so the view stays usable.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

} // namespace engine::ui
