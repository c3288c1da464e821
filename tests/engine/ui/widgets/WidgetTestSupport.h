#pragma once

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"

namespace widget_test {

using TouchEventType = engine::ui::Widget::TouchEventType;

inline const char* phaseName(TouchEventType type)
{
    switch (type) {
    case TouchEventType::BEGAN: return "began";
    case TouchEventType::MOVED: return "moved";
    case TouchEventType::ENDED: return "ended";
    default: return "canceled";
    }
}

// A running scene under a harness, and a shared record of what widgets report ("name:phase").
class WidgetScene {
public:
    explicit WidgetScene(engine::testing::HarnessOptions options = {}) : harness(options)
    {
        scene = engine::Scene::create();
        harness.director()->runWithScene(scene);
        harness.step();
    }

    // Records the widget's touch reports and clicks under `name`.
    void record(engine::ui::Widget* widget, const std::string& name)
    {
        widget->addTouchEventListener([this, name](engine::Ref*, TouchEventType type) {
            events.push_back(name + ":" + phaseName(type));
        });
        widget->addClickEventListener([this, name](engine::Ref*) { events.push_back(name + ":click"); });
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    std::vector<std::string> events;
};

} // namespace widget_test
