/*
 * Lays pages out around the middle of the view, moves them with the finger and picks a target page
 * on release. Dragging goes through scrollPages(); a release goes through handleReleaseLogic() to
 * _scrollTo(), which only sets the base class's auto-scroll state for autoScroll() to work off.
 * Positions are the source of truth: refresh() derives the scales from them, so it has to follow a
 * change of position.
 */
#include "Depends/Utils/FlowPageView.h"

#include <algorithm>
#include <cmath>
#include <limits>

FlowPageView* FlowPageView::create() { return engine::createWithInit<FlowPageView>(); }

void FlowPageView::doLayout()
{
    if (!_doLayoutDirty) return;
    // An unset page size becomes the view's size once and is then kept, even if the view is
    // resized.
    if (m_pageSize.width == 0 && m_pageSize.height == 0) m_pageSize = getContentSize();
    updateAllPagesPosition();
    updateAllPagesSize();
    updateBoundaryPages();
    refresh();
    _doLayoutDirty = false;
}

void FlowPageView::updateAllPagesPosition()
{
    const auto count = static_cast<ssize_t>(_pages.size());
    if (count == 0) {
        _curPageIdx = 0;
        return;
    }
    // Pages may have been removed since the last layout, so the index is pulled back to the last
    // one.
    if (_curPageIdx >= count) _curPageIdx = count - 1;
    for (ssize_t i = 0; i < count; ++i)
        _pages.at(std::size_t(i))
            ->setPosition(float(i - _curPageIdx) * m_pageSize.width + _centreX() + m_pageOffset.x, m_pageOffset.y);
}

void FlowPageView::updateAllPagesSize()
{
    for (engine::ui::Layout* page : _pages) page->setContentSize(m_pageSize);
}

void FlowPageView::refresh()
{
    const double width = m_pageSize.width;
    for (engine::ui::Layout* page : _pages) {
        if (page->getChildrenCount() == 0) continue;
        const double distance = std::fabs(double(page->getPositionX()) - _centreX());
        engine::Node* first = page->getChildren().at(0);
        // Linear between the two scales: with width 200, scales 0.8 to 1 and distance 50, the
        // result is 1 - 0.25 * 0.2 = 0.95.
        if (width <= 0 || distance > width) first->setScale(m_fMinScale);
        else first->setScale(float(m_fMaxScale - distance / width * (double(m_fMaxScale) - m_fMinScale)));
    }
}

bool FlowPageView::scrollPages(const engine::Vec2& delta)
{
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild) return false;
    const float c = _centreX();
    if (_touchMoveDirection == TouchDirection::LEFT) {
        const float right = _rightBoundaryChild->getBoundingBox().getMaxX();
        // The last page may go no further than the middle, so _centreX() is added to its edge.
        // With a boundary of 600, centre 200, edge 410 and delta -30, the sum 580 is too small and
        // the pages move just -10.
        if (right + c + delta.x <= _rightBoundary) {
            movePages({_rightBoundary - right - c, delta.y});
            return false;
        }
    } else {
        const float left = _leftBoundaryChild->getBoundingBox().getMinX();
        if (left - c + delta.x >= _leftBoundary) {
            movePages({_leftBoundary - left + c, delta.y});
            return false;
        }
    }
    movePages(delta);
    refresh();
    return true;
}

void FlowPageView::scrollToPage(ssize_t index) { _scrollTo(index, kStandardScrollTime); }

void FlowPageView::scrollToPageAnimation(int index, float duration) { _scrollTo(index, duration); }

void FlowPageView::_scrollTo(ssize_t index, float duration)
{
    if (index < 0 || index >= static_cast<ssize_t>(_pages.size())) return;
    _curPageIdx = index;
    _autoScrollDistance = _centreX() - _pages.at(std::size_t(index))->getPositionX();
    // Without a duration the next frame's step covers the whole distance.
    _autoScrollSpeed = duration > 0 ? std::fabs(_autoScrollDistance) / duration : std::numeric_limits<float>::max();
    _autoScrollDirection = _autoScrollDistance > 0 ? AutoScrollDirection::RIGHT : AutoScrollDirection::LEFT;
    _isAutoScrolling = true;
    // Reported before the movement starts, and also when the index equals the current page.
    if (m_pageChangedCallback) m_pageChangedCallback(int(index));
}

void FlowPageView::autoScroll(float dt)
{
    PageView::autoScroll(dt);
    // Brings the scales in line with the final positions, as the boundary branches of
    // scrollPages() return without a refresh.
    if (!_isAutoScrolling) refresh();
}

ssize_t FlowPageView::_stepTarget(float x) const
{
    const float w = m_pageSize.width;
    const auto last = static_cast<ssize_t>(_pages.size()) - 1;
    // Thresholds are x positions in the view. For width 200: up to -120 goes to the next page and
    // stops at the last; up to 50 does too, but wraps from the last to the first; from 150 goes
    // back; between them the page stays.
    if (x <= -w / 2 - 20) return std::min(_curPageIdx + 1, last);
    if (x <= w / 4) return _curPageIdx >= last ? 0 : _curPageIdx + 1;
    if (x >= 3 * w / 4) return std::max<ssize_t>(_curPageIdx - 1, 0);
    return _curPageIdx;
}

ssize_t FlowPageView::_flowTarget(float x) const
{
    const float w = m_pageSize.width;
    const auto last = static_cast<ssize_t>(_pages.size()) - 1;
    const float d = x - (_centreX() + m_pageOffset.x);
    if (w <= 0) return _curPageIdx;
    if (d > kFlowDeadZone) {
        // Adding half a width rounds to the nearest page count, with at least one: for width 200,
        // a drag of 120 gives 1 and 320 gives 2.
        const auto n = std::max<ssize_t>(1, static_cast<ssize_t>((w / 2 + d) / w));
        return std::max<ssize_t>(_curPageIdx - n, 0);
    }
    if (d < -kFlowDeadZone) {
        const auto n = std::max<ssize_t>(1, static_cast<ssize_t>(std::fabs(d - w / 2) / w));
        return std::min(_curPageIdx + n, last);
    }
    return _curPageIdx;
}

void FlowPageView::handleReleaseLogic(engine::Touch*)
{
    engine::ui::Layout* page = getPage(_curPageIdx);
    if (_pages.empty() || !page) return;
    const float x = page->getPositionX();
    scrollToPage(m_bStepMode ? _stepTarget(x) : _flowTarget(x));
}
