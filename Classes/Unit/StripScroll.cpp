/*
 * Pages a strip by reading the inner container's present position, working out a target percent
 * and starting a timed scroll towards it. Rows and columns measure percent differently, so the row
 * flag must match the strip's direction in every call. Nothing is stored between calls: the view's
 * own sizes and position are the only state.
 */
#include "Unit/StripScroll.h"

#include <algorithm>

#include "Depends/Extension/HitBox.h"
#include "Unit/ExpandScrollView.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace {
bool hasRoom(const ExpandScrollView* view, bool row)
{
    const engine::Size& inner = view->getInnerContainerSize();
    const engine::Size& size = view->getContentSize();
    return row ? inner.width > size.width : inner.height > size.height;
}

// One page of a column in percent: the view's share of the content's height.
float columnPage(const ExpandScrollView* view)
{
    const float inner = view->getInnerContainerSize().height;
    return inner > 0.0f ? view->getContentSize().height * 100.0f / inner : 0.0f;
}

int scrollTo(ExpandScrollView* view, bool row, int percent)
{
    if (row)
        view->scrollToPercentHorizontal(float(percent), StripScroll::kPageTime, true);
    else
        view->scrollToPercentVertical(float(percent), StripScroll::kPageTime, true);
    // This is the target, not the present place: the scroll has only just started. A paging call
    // made during it counts from wherever the content stands then.
    return percent;
}
} // namespace

int StripScroll::percent(const ExpandScrollView* view, bool row)
{
    const engine::Size& inner = view->getInnerContainerSize();
    const engine::Size& size = view->getContentSize();
    const engine::Vec2& position = view->getInnerContainerPosition();
    // A view 640 wide on content 1600 wide gives 40 at position 0 and 100 at position -960, so a
    // row at its start is not at 0.
    if (row) return inner.width > 0.0f ? int((size.width - position.x) * 100.0f / inner.width) : 0;
    const float span = inner.height - size.height;
    // A view 400 high on content 1000 high has a span of 600: position -600 gives 0, -150 gives 75
    // and 0 gives 100.
    return span > 0.0f ? int(100.0f - (-position.y) * 100.0f / span) : 0;
}

int StripScroll::scrollToNext(ExpandScrollView* view, bool row)
{
    const int now = percent(view, row);
    if (!hasRoom(view, row)) return now;
    // A row passes its percent on unchanged, as that figure already includes the view's width. A
    // column adds a page: 400 of 1000 is 40, so 25 becomes 65 and 75 is capped at 100.
    return scrollTo(view, row, row ? now : std::min(100, int(float(now) + columnPage(view))));
}

int StripScroll::scrollToPre(ExpandScrollView* view, bool row)
{
    const int now = percent(view, row);
    if (!hasRoom(view, row)) return now;
    // A row steps back by a fixed 10, a column by its page; 25 less a page of 40 is held at 0.
    return scrollTo(view, row, row ? std::max(0, now - 10) : std::max(0, int(float(now) - columnPage(view))));
}

bool StripScroll::showsPoint(const engine::Node* view, const std::vector<engine::Vec2>& worldPoints)
{
    const engine::Rect box = HitBox::inWorld(view, engine::Rect(engine::Vec2::ZERO, view->getContentSize()));
    for (const engine::Vec2& point : worldPoints)
        if (box.containsPoint(point)) return true;
    engine::log("touch no in scrollview");
    return false;
}

bool StripScroll::showsItem(const engine::Node* view, const engine::Node* item)
{
    const engine::Size& size = item->getContentSize();
    // One point inside is enough, so a partly hidden item can still count. For an item of 640 x
    // 130 the local points are (320, 39) and (320, -39), the second below its origin.
    return showsPoint(view, {item->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.3f)),
                             item->convertToWorldSpace(engine::Vec2(size.width * 0.5f, -size.height * 0.3f))});
}

void StripScroll::onArrowButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                                const std::function<void(const std::string& name)>& byName)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::Widget::TouchEventType::ENDED || !button) return;
    button->setEnabled(false);
    // The action runs on the button itself, which is why the callback can hold a plain pointer to
    // it. Unlocking depends on time alone, not on what byName does.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(kArrowLockTime),
                                               engine::CallFunc::create([button] { button->setEnabled(true); })));
    byName(button->getName());
}
