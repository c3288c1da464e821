#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

#include "engine/base/Vector.h"
#include "engine/ui/TouchFollowingLayout.h"

namespace engine::ui {

// Horizontal pages, one view wide, that the finger turns. Anchor (0, 0).
//
// Pages are children of the view, anchored at (0, 0); the layout (doLayout, before drawing and whenever the
// view needs current positions) sizes every page to the view and places page i at ((i - current) x view
// width, 0). A drag moves all pages, stopped where the first page's left edge would pass the view's left
// boundary or the last page's right edge its right boundary. Releasing picks the page (handleReleaseLogic):
// the current page moved left by half a view or more turns to the next, right by half a view or more to the
// previous, otherwise the current one comes back. scrollToPage makes the page current at once and
// auto-scrolls it into place in kAutoScrollTime; when the auto-scroll ends, TURNING is sent (also when the
// page did not change). Touches passed on by widgets on the pages are taken over past
// FollowedTouch::kTakeOverDistance along x.
class PageView : public TouchFollowingLayout {
public:
    enum class EventType { TURNING };
    enum class TouchDirection { LEFT, RIGHT };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kAutoScrollTime = 0.2f;

    static PageView* create();
    bool init() override;
    ~PageView() override;

    // ---- pages ----
    void addPage(Layout* page);
    // At `index` (clamped to 0..count).
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    Vector<Layout*>& getPages() { return _pages; }
    Layout* getPage(ssize_t index) const;
    // Removing a page as a child removes it from the pages too.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // ---- current page ----
    ssize_t getCurrentPageIndex() const { return _curPageIdx; }
    // Makes the page current and auto-scrolls to it; an index out of range is ignored. A press stops the
    // auto-scroll (the release picks a page again).
    virtual void scrollToPage(ssize_t index);
    // Makes the page current and lays the pages out at once (no auto-scroll, no event).
    void setCurrentPageIndex(ssize_t index);

    void addEventListener(const ccPageViewCallback& callback) { _eventCallback = callback; }

    // Lays the pages out when they changed since the last layout.
    virtual void doLayout();

    // ---- touches ----

    // Runs autoScroll while an auto-scroll is on.
    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    void onEnter() override;
    std::string getDescription() const override;

protected:
    enum class AutoScrollDirection { LEFT, RIGHT };

    PageView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    // Layout steps.
    virtual void updateAllPagesSize();
    virtual void updateAllPagesPosition();
    // The first and the last page become the boundary pages.
    void updateBoundaryPages();
    // Moves the pages while a touch moves and during auto-scroll, with the boundary check of the last touch
    // direction; false when stopped at a boundary (or when there is nothing to move).
    virtual bool scrollPages(const Vec2& delta);
    void movePages(const Vec2& delta);
    // One step of the auto-scroll; sends TURNING when it ends.
    virtual void autoScroll(float dt);
    void handlePressLogic(Touch* touch) override;
    void handleMoveLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    // Pages turn horizontally.
    bool followsHorizontally() const override { return true; }
    bool followsVertically() const override { return false; }
    void pageTurningEvent();
    void onSizeChanged() override;

    ssize_t _curPageIdx = 0;
    Vector<Layout*> _pages;
    TouchDirection _touchMoveDirection = TouchDirection::LEFT;
    Layout* _leftBoundaryChild = nullptr;
    Layout* _rightBoundaryChild = nullptr;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    bool _doLayoutDirty = true;
    bool _isAutoScrolling = false;
    float _autoScrollDistance = 0.0f;
    float _autoScrollSpeed = 0.0f;
    AutoScrollDirection _autoScrollDirection = AutoScrollDirection::LEFT;

private:
    ccPageViewCallback _eventCallback;
};

} // namespace engine::ui
