/*
 * Shows Layout pages side by side, each as large as the view, and slides them by drag or
 * auto-scroll. Changes to the pages or the size only set _doLayoutDirty; doLayout does the work
 * later, before drawing or before code that needs the positions. A release chooses a page and
 * calls scrollToPage, then update drives autoScroll until the page sits at x = 0 and TURNING is
 * sent. _curPageIdx names the target from the start of a slide, not from its end.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::ui {

PageView* PageView::create() { return createWithInit<PageView>(); }

PageView::~PageView() = default;

bool PageView::init()
{
    if (!Layout::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    // The neighbouring pages lie outside the view and would be drawn without clipping.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

std::string PageView::getDescription() const { return "PageView tag = " + std::to_string(_tag); }

// ---- pages ----

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(_pages.size())); }

// A page that is null, already here or owned by another parent is left alone. The index is
// clamped, so one past the end appends. The page gets its place and size only at the next
// doLayout.
void PageView::insertPage(Layout* page, int index)
{
    if (!page || _pages.contains(page)) return;
    if (page->getParent()) {
        logLevel(LogLevel::Warning, "PageView::insertPage: %s already has a parent", page->getDescription().c_str());
        return;
    }
    auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_pages.size())));
    // updateAllPagesPosition sets lower-left corners, which needs this anchor.
    page->setAnchorPoint(Vec2::ZERO);
    _pages.insert(at, page);
    addChild(page);
    _doLayoutDirty = true;
}

void PageView::removePage(Layout* page)
{
    if (_pages.contains(page)) removeChild(page);
}

void PageView::removePageAtIndex(ssize_t index)
{
    if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages()
{
    // Iterates over a copy, as every removal shrinks _pages.
    for (Layout* page : Vector<Layout*>(_pages)) removePage(page);
}

void PageView::removeChild(Node* child, bool cleanup)
{
    if (auto* page = dynamic_cast<Layout*>(child); page && _pages.contains(page)) {
        // Keeps the page alive after _pages drops it, until the base class has finished with it.
        RefPtr<Layout> keep(page);
        _pages.eraseObject(page);
        _doLayoutDirty = true;
        Layout::removeChild(page, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    _pages.clear();
    _doLayoutDirty = true;
    Layout::removeAllChildrenWithCleanup(cleanup);
}

Layout* PageView::getPage(ssize_t index) const
{
    if (index < 0 || index >= static_cast<ssize_t>(_pages.size())) return nullptr;
    return _pages.at(static_cast<std::size_t>(index));
}

// ---- layout ----

void PageView::onSizeChanged()
{
    Layout::onSizeChanged();
    // The right limit for dragging is the view's width, so it follows each resize.
    _rightBoundary = _contentSize.width;
    _doLayoutDirty = true;
}

// Does nothing while clean. Since visit calls it every frame, this is what keeps the offsets of a
// drag or slide from being reset.
void PageView::doLayout()
{
    if (!_doLayoutDirty) return;
    updateAllPagesPosition();
    updateAllPagesSize();
    updateBoundaryPages();
    _doLayoutDirty = false;
}

void PageView::updateAllPagesSize()
{
    for (Layout* page : _pages) page->setContentSize(_contentSize);
}

// Places pages relative to the current one: with width 300 and page 1 of three current, they go to
// -300, 0 and 300.
void PageView::updateAllPagesPosition()
{
    auto count = static_cast<ssize_t>(_pages.size());
    if (count == 0) {
        _curPageIdx = 0;
        return;
    }
    // After removals the index may point past the end; it then falls back to the last page.
    if (_curPageIdx >= count) _curPageIdx = count - 1;
    const float width = _contentSize.width;
    for (ssize_t i = 0; i < count; ++i)
        _pages.at(static_cast<std::size_t>(i))->setPosition(Vec2(static_cast<float>(i - _curPageIdx) * width, 0.0f));
}

// scrollPages measures these two pages to find the ends of the row. They are null without pages,
// which makes it return at once.
void PageView::updateBoundaryPages()
{
    _leftBoundaryChild = _pages.empty() ? nullptr : _pages.front();
    _rightBoundaryChild = _pages.empty() ? nullptr : _pages.back();
}

void PageView::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    doLayout();
    Layout::visit(renderer, parentTransform, parentFlags);
}

// ---- moving ----

void PageView::movePages(const Vec2& delta)
{
    for (Layout* page : _pages) page->setPosition(page->getPosition() + delta);
}

// Returns true if the pages moved by the whole delta, false if the row's end cut it short or there
// are no pages. With the last page's right edge at 320, a boundary of 300 and a delta of -50, the
// pages move by -20.
bool PageView::scrollPages(const Vec2& delta)
{
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild) return false;
    if (_touchMoveDirection == TouchDirection::LEFT) {
        float right = _rightBoundaryChild->getBoundingBox().getMaxX();
        if (right + delta.x <= _rightBoundary) {
            movePages(Vec2(_rightBoundary - right, delta.y));
            return false;
        }
    } else {
        float left = _leftBoundaryChild->getBoundingBox().getMinX();
        if (left + delta.x >= _leftBoundary) {
            movePages(Vec2(_leftBoundary - left, delta.y));
            return false;
        }
    }
    movePages(delta);
    return true;
}

void PageView::scrollToPage(ssize_t index)
{
    // Pending changes are laid out first, because the distance comes from the page's actual
    // position.
    doLayout();
    if (index < 0 || index >= static_cast<ssize_t>(_pages.size())) return;
    _curPageIdx = index;
    // The distance is signed: a page at x = 600 gives -600, a move to the left. The speed is
    // derived from it, so near and far pages take the same time.
    float distance = -_pages.at(static_cast<std::size_t>(index))->getPositionX();
    _autoScrollDistance = distance;
    _autoScrollSpeed = std::fabs(distance) / kAutoScrollTime;
    _autoScrollDirection = distance > 0.0f ? AutoScrollDirection::RIGHT : AutoScrollDirection::LEFT;
    _isAutoScrolling = true;
}

// Jumps without a slide and sends no TURNING event; an index out of range changes nothing.
void PageView::setCurrentPageIndex(ssize_t index)
{
    if (index < 0 || index >= static_cast<ssize_t>(_pages.size())) return;
    _curPageIdx = index;
    _isAutoScrolling = false;
    _doLayoutDirty = true;
    doLayout();
}

// Brings _autoScrollDistance towards zero from either side and moves the pages by the same step.
// With -600 left, a speed of 2000 and dt 0.1, the step is 200 and -400 remains.
void PageView::autoScroll(float dt)
{
    // A last step within this of the remaining distance finishes it (float sums of whole-frame steps).
    constexpr float kTolerance = 1e-3f;
    float step = _autoScrollSpeed * dt;
    if (_autoScrollDirection == AutoScrollDirection::RIGHT) {
        if (_autoScrollDistance - step <= kTolerance) {
            // The last step is exactly what remains, so a long frame cannot overshoot.
            step = _autoScrollDistance;
            _autoScrollDistance = 0.0f;
            _isAutoScrolling = false;
        } else {
            _autoScrollDistance -= step;
        }
        scrollPages(Vec2(step, 0.0f));
    } else {
        if (_autoScrollDistance + step >= -kTolerance) {
            step = -_autoScrollDistance;
            _autoScrollDistance = 0.0f;
            _isAutoScrolling = false;
        } else {
            _autoScrollDistance += step;
        }
        scrollPages(Vec2(-step, 0.0f));
    }
    if (_isAutoScrolling) return;
    // Float sums of the steps leave the pages a hair off: put them exactly where the layout places them.
    updateAllPagesPosition();
    pageTurningEvent();
}

void PageView::pageTurningEvent()
{
    // The callback may drop the last outside reference to this view, so one is held here; the
    // callback is copied too, as it may replace itself.
    RefPtr<PageView> self(this);
    if (auto callback = _eventCallback) callback(this, EventType::TURNING);
}

void PageView::update(float dt)
{
    if (_isAutoScrolling) autoScroll(dt);
}

// ---- touches ----

void PageView::handlePressLogic(Touch*)
{
    // Lays out pending changes before the drag. With nothing pending, a press during a slide stops
    // the pages where they are.
    doLayout();
    _isAutoScrolling = false;
}

void PageView::handleMoveLogic(Touch* touch)
{
    // Both points are converted before subtracting, so the movement is in the view's own units
    // even when it is scaled.
    float dx = convertToNodeSpace(touch->getLocation()).x - convertToNodeSpace(touch->getPreviousLocation()).x;
    if (dx == 0.0f) return;
    _touchMoveDirection = dx < 0.0f ? TouchDirection::LEFT : TouchDirection::RIGHT;
    scrollPages(Vec2(dx, 0.0f));
}

// Decides by how far the current page has left x = 0. With width 300, -150 or less goes to the
// next page, 150 or more to the previous one, and anything between slides back. The first and last
// page have no further neighbour, so there the target stays the same.
void PageView::handleReleaseLogic(Touch*)
{
    Layout* page = getPage(_curPageIdx);
    if (!page) return;
    const float x = page->getPositionX();
    const float threshold = _contentSize.width / 2.0f;
    const auto last = static_cast<ssize_t>(_pages.size()) - 1;
    if (x <= -threshold) {
        scrollToPage(std::min(_curPageIdx + 1, last));
    } else if (x >= threshold) {
        scrollToPage(std::max<ssize_t>(_curPageIdx - 1, 0));
    } else {
        scrollToPage(_curPageIdx);
    }
}

void PageView::onEnter()
{
    Layout::onEnter();
    // update drives the slides, so it has to be scheduled whenever the view enters the scene.
    scheduleUpdate();
}

} // namespace engine::ui
