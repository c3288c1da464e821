#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"

class ExpandScrollView;

// What the item strip and the category strip share about their ExpandScrollView: paging by percent, the test
// whether an item lies in the visible strip, and the arrow-button handler. `row` is a strip that scrolls
// horizontally; any other strip is a column.
class StripScroll {
public:
    // Every paging scroll takes this long, decelerating.
    static constexpr float kPageTime = 1.0f;
    // An arrow button stays disabled this long after a press.
    static constexpr float kArrowLockTime = 0.5f;

    // Row: how much of the content lies left of the view's right edge; column: 0 at the top end, 100 at the
    // bottom end. Truncated; 0 when the formula's span (the content's width, or its height beyond the view's)
    // is zero.
    static int percent(const ExpandScrollView* view, bool row);
    // Scroll one page on or back and answer the percent scrolled to; a strip whose content has no room to
    // scroll along its direction does not scroll and answers percent().
    static int scrollToNext(ExpandScrollView* view, bool row);
    static int scrollToPre(ExpandScrollView* view, bool row);

    // Whether any of the world points lies in the view's box (its box in the parent, origin in world space);
    // otherwise logs "touch no in scrollview".
    static bool showsPoint(const engine::Node* view, const std::vector<engine::Vec2>& worldPoints);
    // The same for an item of the strip: its local points (w / 2, 0.3 h) and (w / 2, -0.3 h).
    static bool showsItem(const engine::Node* view, const engine::Node* item);

    // On the touch-ended event: disables the sender for kArrowLockTime and calls `byName` with its name.
    static void onArrowButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                              const std::function<void(const std::string& name)>& byName);
};
