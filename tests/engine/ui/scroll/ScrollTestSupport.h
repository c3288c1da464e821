/*
 * Helpers shared by the scroll tests: one turns a view's events into short strings that a test can
 * compare as an ordered list, the other puts a touchable child into a parent.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace scroll_test {

// A type without its own case comes out as "autoscroll ended", so a new event type needs a case
// here to be told apart.
inline const char* eventName(engine::ui::ScrollView::EventType type)
{
    using E = engine::ui::ScrollView::EventType;
    switch (type) {
    case E::SCROLL_TO_TOP: return "top";
    case E::SCROLL_TO_BOTTOM: return "bottom";
    case E::SCROLL_TO_LEFT: return "left";
    case E::SCROLL_TO_RIGHT: return "right";
    case E::SCROLLING: return "scrolling";
    case E::BOUNCE_TOP: return "bounce top";
    case E::BOUNCE_BOTTOM: return "bounce bottom";
    case E::BOUNCE_LEFT: return "bounce left";
    case E::BOUNCE_RIGHT: return "bounce right";
    default: return "autoscroll ended";
    }
}

// Records a scroll view's events, leaving out SCROLLING (it comes with every move).
inline void recordEvents(engine::ui::ScrollView* view, std::vector<std::string>* out)
{
    // The listener holds the bare pointer, so the vector must outlive every event the view sends.
    view->addEventListener([out](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type != engine::ui::ScrollView::EventType::SCROLLING) out->push_back(eventName(type));
    });
}

// A touch-enabled widget of `size` centred at `centre` in `parent`.
inline engine::ui::Widget* addTouchWidget(engine::Node* parent, const engine::Vec2& centre,
                                          const engine::Size& size = engine::Size(40, 40))
{
    engine::ui::Widget* widget = engine::ui::Widget::create();
    widget->setContentSize(size);
    // Under a scroll view this is in inner container coordinates: with the view at (100, 100) and
    // the container at (0, -900), (100, 950) lands at world (200, 150).
    widget->setPosition(centre);
    widget->setTouchEnabled(true);
    parent->addChild(widget);
    return widget;
}

} // namespace scroll_test
