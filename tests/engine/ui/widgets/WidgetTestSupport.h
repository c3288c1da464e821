#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/render/Image.h"
#include "engine/2d/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"

namespace widget_test {

// The font the widget suites lay their titles and texts out with.
inline const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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

    // Writes a picture of one colour into the writable directory; returns its full path.
    std::string picture(const std::string& name, int width, int height, engine::Color4B colour)
    {
        std::vector<engine::Color4B> pixels(std::size_t(width) * height, colour);
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, width, height, false);
        const std::string path = harness.writableDirectory() + name;
        if (!image || !image->saveToFile(path)) ADD_FAILURE() << "cannot write " << path;
        return path;
    }
    // The colour of a screen pixel now (design points, origin bottom-left), as "r,g,b,a".
    std::string screenPixel(int x, int y)
    {
        engine::Image* image = harness.captureScreen();
        if (!image) return "no picture";
        const int row = image->getHeight() - 1 - y; // the capture is upright
        const std::uint8_t* p = image->getData() + (std::size_t(row) * image->getWidth() + x) * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
               std::to_string(p[3]);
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
