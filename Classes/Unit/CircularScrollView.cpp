/*
 * Keeps a column of nodes endless by shifting an item that passes a bound by one whole cycle.
 * Changes to the items or the size only mark the layout stale; the next visit recomputes it before
 * drawing. Drag, glide, snap and timed scroll all go through moveItems, which also bows and wraps.
 * A release sets m_bBusy and runs the glide, then the snap, as far as they are switched on; _rest
 * clears the flag and touches are accepted again.
 */
#include "Unit/CircularScrollView.h"

#include <cmath>
#include <new>

#include "Unit/CircularAdapter.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/render/Clipping.h"

namespace {
constexpr const char* kDecelerateKey = "CircularScrollView::decelerateScrolling";
constexpr const char* kAdjustKey = "CircularScrollView::autoAdjustPosition";
constexpr const char* kScrollKey = "CircularScrollView::autoScroll";
constexpr float kRestStep = 1.0f;
constexpr float kSnapEnough = 3.0f;
} // namespace

CircularScrollView* CircularScrollView::create(const engine::Size& size)
{
    auto* view = new (std::nothrow) CircularScrollView();
    if (view && view->initWithSize(size)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool CircularScrollView::initWithSize(const engine::Size& size)
{
    if (!initWithColor(engine::Color4B(150, 0, 0, 0))) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setViewSize(size);
    setContentSize(size);
    m_fSnapLine = size.height / 2;
    setTouchEnable(true);
    return true;
}

CircularScrollView::~CircularScrollView()
{
    // The listener's callbacks capture this, so listening has to end before the object goes.
    setTouchEnable(false);
    if (m_pAdapter) m_pAdapter->release();
}

void CircularScrollView::setViewSize(const engine::Size& size)
{
    m_viewSize = size;
    m_bLayoutDirty = true;
}

void CircularScrollView::setAdapter(CircularAdapter* adapter)
{
    if (adapter == m_pAdapter) return;
    if (adapter) adapter->retain();
    if (m_pAdapter) m_pAdapter->release();
    m_pAdapter = adapter;
}

void CircularScrollView::setTouchEnable(bool enable)
{
    m_touchListener.stop();
    if (!enable) return;
    m_touchListener.listen(this, {.began = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); },
                                  .moved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); },
                                  .ended = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); },
                                  .cancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); }});
}

// ---- items and layout ----

void CircularScrollView::addItem(engine::Node* item)
{
    if (!item) return;
    addChild(item);
    m_items.pushBack(item);
    // The next doLayout puts all items back to their starting places, not just the new one.
    m_bLayoutDirty = true;
}

void CircularScrollView::addItem(const engine::Vector<engine::Node*>& items)
{
    for (engine::Node* item : items) addItem(item);
}

void CircularScrollView::removeItem(engine::Node* item)
{
    if (!m_items.contains(item)) return;
    // Neither pointer is retained, so both are dropped before the item can go; a timed scroll to
    // it then stops at its next tick.
    if (item == m_pTouchedItem) m_pTouchedItem = nullptr;
    if (item == m_pScrollTarget) m_pScrollTarget = nullptr;
    item->removeFromParentAndCleanup(true);
    m_items.eraseObject(item);
    m_bLayoutDirty = true;
}

void CircularScrollView::doLayout()
{
    if (!m_bLayoutDirty) return;
    updateAllItemsPosition();
    m_bLayoutDirty = false;
}

// Each step needs the one before: pitch, view size, positions, bounds. The pitch only grows, so
// removing the largest item keeps the spacing.
void CircularScrollView::updateAllItemsPosition()
{
    for (engine::Node* item : m_items) {
        m_itemPitch.width = std::max(m_itemPitch.width, item->getContentSize().width);
        m_itemPitch.height = std::max(m_itemPitch.height, item->getContentSize().height);
    }
    m_fCycleLength = m_itemPitch.height * float(m_items.size());
    countNewViewSize();
    verticalLayout();
    if (!m_items.empty()) countBounds();
}

void CircularScrollView::countNewViewSize()
{
    // The view may be as high as the column less two pitches: with a pitch of 100 and 5 items a
    // height of 300 stays, while 350 shrinks the view to one item.
    if (m_viewSize.height <= m_itemPitch.height * (float(m_items.size()) - 2)) {
        m_viewSize.width = std::max(m_viewSize.width, m_itemPitch.width);
        m_viewSize.height = std::max(m_viewSize.height, m_itemPitch.height);
    } else {
        m_viewSize = m_itemPitch; // room for one item
    }
    setContentSize(m_viewSize);
}

void CircularScrollView::verticalLayout()
{
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        engine::Node* item = m_items.at(i);
        // With a pitch of 100 and 5 items the centres are 50, 150, 250, 350 and -50, so an item
        // already waits below the view.
        if (i + 1 < m_items.size())
            item->setPosition(width / 2, m_itemPitch.height * 0.5f + m_itemPitch.height * float(i));
        else
            item->setPosition(width / 2, -m_itemPitch.height * 0.5f);
    }
    for (engine::Node* item : m_items) {
        _bow(item);
        engine::log("oldX = %f", item->getParent()->convertToWorldSpace(item->getPosition()).x);
    }
}

void CircularScrollView::horizontalLayout()
{
    const float height = getContentSize().height;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        engine::Node* item = m_items.at(i);
        if (i + 1 < m_items.size())
            item->setPosition(m_itemPitch.width * 0.5f + m_itemPitch.width * float(i), height * 0.5f);
        else
            item->setPosition(-m_itemPitch.width * 0.5f, height * 0.5f);
    }
}

void CircularScrollView::countBounds()
{
    // One item has no second-to-last: it is its own neighbour on both sides.
    const engine::Node* last = m_items.back();
    const engine::Node* beforeLast = m_items.size() > 1 ? m_items.at(m_items.size() - 2) : last;
    // With a pitch of 100, the last item at -50 and the one before at 350 give bounds of -150 and
    // 450. They lie one pitch further apart than the cycle of 500, so an item just wrapped is not
    // sent back at once.
    m_fLowerBound = last->getPositionY() - m_itemPitch.height;
    m_fUpperBound = beforeLast->getPositionY() + m_itemPitch.height;
}

void CircularScrollView::_bow(engine::Node* item) const
{
    const float height = item->getParent()->getContentSize().height;
    // In a view 300 high, an item 150 from the centre gets t = 13.5 and shifts left by 0.45 * 13.5
    // * 13.5, about 82; on the centre line t is 1 and the shift 0.45.
    const float t = std::fabs(item->getPositionY() - height / 2) / height / 2 * 50 + 1;
    const float offset = static_cast<float>(0.45 * double(t) * double(t));
    item->setPositionX(getContentSize().width / 2 - offset);
}

void CircularScrollView::moveItems(const engine::Vec2& delta)
{
    // _bow replaces x with a value worked out from y, so only delta.y lasts.
    for (engine::Node* item : m_items) {
        item->setPosition(item->getPosition() + delta);
        _bow(item);
        engine::log("newX = %f", item->getParent()->convertToWorldSpace(item->getPosition()).x);
        checkItemCirculation(item);
    }
    if (m_moveCallback) m_moveCallback();
}

void CircularScrollView::checkItemCirculation(engine::Node* item)
{
    // With bounds -150 and 450 and a cycle of 500, an item at 460 goes to -40 and one at -160 to
    // 340. One call shifts by one cycle at most, so a single step must stay shorter than that.
    if (item->getPositionY() > m_fUpperBound) item->setPositionY(item->getPositionY() - m_fCycleLength);
    else if (item->getPositionY() < m_fLowerBound) item->setPositionY(item->getPositionY() + m_fCycleLength);
}

engine::Node* CircularScrollView::getTouchNode(engine::Touch* touch) const
{
    for (engine::Node* item : m_items) {
        const engine::Rect rect(item->convertToWorldSpace(engine::Vec2::ZERO), item->getContentSize());
        if (rect.containsPoint(touch->getLocation())) return item;
    }
    return nullptr;
}

engine::Rect CircularScrollView::getViewRect() const
{
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    float scaleX = getScaleX(), scaleY = getScaleY();
    for (const engine::Node* p = getParent(); p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored view has its origin on the far edge: scale -1, width 200 and origin x 300 give a
    // rectangle from 100 to 300.
    if (scaleX < 0) {
        origin.x += m_viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += m_viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, m_viewSize.width * scaleX, m_viewSize.height * scaleY);
}

engine::Node* CircularScrollView::_snapCandidate() const
{
    engine::Node* candidate = nullptr; // the last item within half a pitch of the line
    for (engine::Node* item : m_items)
        if (std::fabs(item->getPositionY() - m_fSnapLine) <= m_itemPitch.height * 0.5f) candidate = item;
    return candidate;
}

engine::Vec2 CircularScrollView::countAdjustDelta() const
{
    const engine::Node* candidate = _snapCandidate();
    // Without a candidate the zero delta counts as already aligned, so autoAdjustPosition ends at
    // once and reports null.
    return candidate ? engine::Vec2(0, m_fSnapLine - candidate->getPositionY()) : engine::Vec2::ZERO;
}

// ---- touches ----

bool CircularScrollView::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // m_bBusy keeps a finger from catching a glide or snap. A timed scroll leaves the flag alone,
    // so a touch can take over: the null target set below makes autoScroll unschedule itself.
    if (!isVisible() || m_bBusy || !getBoundingBox().containsPoint(touch->getLocation())) return false;
    m_bLeftView = false;
    m_scrollStep = engine::Vec2::ZERO;
    m_snapStep = engine::Vec2::ZERO;
    m_pScrollTarget = nullptr;
    m_fScrollRemaining = 0;
    m_pTouchedItem = getTouchNode(touch);
    m_fTouchTravel = 0;
    if (m_pAdapter && m_pTouchedItem) m_pAdapter->itemDown(m_pTouchedItem);
    return true;
}

void CircularScrollView::handleMoveLogic(engine::Touch* touch)
{
    m_scrollStep = engine::Vec2(0, touch->getDelta().y);
    moveItems(m_scrollStep);
}

void CircularScrollView::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Once the finger has been outside, the flag stays set until the next touch begins, so coming
    // back does not resume the drag and the release does not glide.
    if (getViewRect().containsPoint(touch->getLocation()) && !m_bLeftView) handleMoveLogic(touch);
    else m_bLeftView = true;
    // Travel sums the lengths of the moves: 6 and then 5 make 11, above the limit of 10, and the
    // touch is no longer a tap. From then on the branch is skipped.
    if (m_fTouchTravel <= kTapTravel) {
        m_fTouchTravel += touch->getDelta().length();
        if (m_fTouchTravel > kTapTravel) _cancelTouchedItem();
    }
}

void CircularScrollView::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    m_fTouchTravel = 0;
    m_bBusy = true;
    if (m_pTouchedItem) {
        if (m_pAdapter) m_pAdapter->itemUp(m_pTouchedItem);
        if (m_itemClickCallback) m_itemClickCallback(this, m_items.getIndex(m_pTouchedItem) + 1);
    }
    handleReleaseLogic(touch);
    // The glide starts from the last drag step; after a touch without moves that is zero, and the
    // first tick ends it.
    if (m_bInertia && !m_bLeftView) schedule([this](float dt) { decelerateScrolling(dt); }, kDecelerateKey);
    else _startSnapOrRest();
}

void CircularScrollView::onTouchCancelled(engine::Touch*, engine::Event*) { _cancelTouchedItem(); }

void CircularScrollView::_cancelTouchedItem()
{
    if (m_pAdapter && m_pTouchedItem) m_pAdapter->itemCancel(m_pTouchedItem);
    m_pTouchedItem = nullptr;
}

// ---- movements ----

void CircularScrollView::_startSnapOrRest()
{
    if (m_bSnap) schedule([this](float dt) { autoAdjustPosition(dt); }, kAdjustKey);
    else _rest();
}

void CircularScrollView::_rest() { m_bBusy = false; }

void CircularScrollView::decelerateScrolling(float)
{
    m_scrollStep = m_scrollStep * kInertiaFactor;
    moveItems(m_scrollStep);
    // A last drag step of 10 falls to 1 or less on the 22nd tick, where the glide ends.
    if (std::fabs(m_scrollStep.x) <= kRestStep && std::fabs(m_scrollStep.y) <= kRestStep) {
        unschedule(kDecelerateKey);
        _startSnapOrRest();
    }
}

void CircularScrollView::autoAdjustPosition(float)
{
    // The item the adjustment chose is the one that ends on the line.
    engine::Node* chosen = _snapCandidate();
    const engine::Vec2 delta = countAdjustDelta();
    m_snapStep = delta;
    // Steps are 3 long until 3 or less is left, so the line is not overshot: from 10 away the
    // ticks move 3, 3, 3 and the remaining 1.
    if (std::fabs(delta.y) <= kSnapEnough) {
        moveItems(delta);
        unschedule(kAdjustKey);
        _rest();
        if (m_itemSnapCallback) m_itemSnapCallback(chosen);
        return;
    }
    moveItems(delta.getNormalized() * kSnapSpeed);
}

void CircularScrollView::scrollToItem(float position, float duration)
{
    // A fraction is cut off below: 2.7 gives index 1, the second item. On an empty list
    // scrollToFirst and scrollToLast both end here.
    if (position <= 0 || position > float(m_items.size())) {
        engine::log("CircularScrollView : %s : index is out of range", "scrollToItem");
        return;
    }
    m_pScrollTarget = m_items.at(std::size_t(position - 1));
    m_fScrollRemaining = m_fSnapLine - m_pScrollTarget->getPositionY();
    if (duration <= 0 || m_fScrollRemaining == 0) {
        // No time to spread the scroll over, or already there: it ends at once.
        moveItems(engine::Vec2(0, m_fScrollRemaining));
        m_pScrollTarget = nullptr;
        return;
    }
    m_fScrollSpeed = m_fScrollRemaining / duration;
    schedule([this](float dt) { autoScroll(dt); }, kScrollKey);
}

void CircularScrollView::scrollToFirst(float duration) { scrollToItem(1, duration); }

void CircularScrollView::scrollToLast(float duration) { scrollToItem(float(m_items.size()), duration); }

void CircularScrollView::autoScroll(float dt)
{
    if (!m_pScrollTarget) {
        unschedule(kScrollKey);
        return;
    }
    // Measured afresh each tick, so the last step is cut to land the target on the line instead of
    // passing it.
    m_fScrollRemaining = m_fSnapLine - m_pScrollTarget->getPositionY();
    if (std::fabs(m_fScrollRemaining) < std::fabs(m_fScrollSpeed * dt)) {
        moveItems(engine::Vec2(0, m_fScrollRemaining));
        unschedule(kScrollKey);
        m_pScrollTarget = nullptr;
        return;
    }
    moveItems(engine::Vec2(0, m_fScrollSpeed * dt));
}

// ---- drawing ----

void CircularScrollView::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                               std::uint32_t parentFlags)
{
    if (!isVisible()) return;
    // The layout may change m_viewSize, so it has to run before getViewRect measures the clip.
    doLayout();
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    engine::pushScissorClip(renderer, getGlobalZOrder(), getViewRect());
    std::size_t i = 0;
    // Items with a negative z order lie behind the layer's own drawing. The loop stops at the
    // first other item, so they must stand first in m_items.
    for (; i < m_items.size() && m_items.at(i)->getLocalZOrder() < 0; ++i)
        m_items.at(i)->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    for (; i < m_items.size(); ++i) m_items.at(i)->visit(renderer, _modelViewTransform, flags);
    engine::popScissorClip(renderer, getGlobalZOrder());
}
