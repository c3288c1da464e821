/*
 * Checks that a TouchLayer hands touches to its callbacks without keeping them from what lies
 * behind. SetUp registers a claiming listener on the scene and adds the layer on top, so one touch
 * should show up both in seen, through the layer's callbacks, and in below.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Unit/TouchLayer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

namespace {

class TouchLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        // Something behind the layer that claims every touch.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; otherwise no end would be recorded.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return below.push_back("began"), true; };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { below.push_back("ended"); };
        h().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        layer = TouchLayer::create();
        scene->addChild(layer);
    }

    TouchLayer* layer = nullptr;
    std::vector<std::string> seen, below;
};

TEST_F(TouchLayerTest, HandsEveryTouchOnAndLetsItThrough)
{
    // Builds one callback per phase that notes the phase and the whole part of x, such as "began
    // 10".
    auto record = [this](const char* phase) {
        return [this, phase](engine::Touch* t, engine::Event*) {
            seen.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)));
        };
    };
    layer->m_beganCallback = record("began");
    layer->m_movedCallback = record("moved");
    layer->m_endedCallback = record("ended");
    // With a single step the drag gives just one move, already at the final x.
    h().drag(engine::Vec2(10, 10), engine::Vec2(900, 600), 0.0f, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10", "moved 900", "ended 900"}));
    EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));

    // A cancelled touch reaches none of the callbacks after its start.
    seen.clear();
    h().touchDown(1, engine::Vec2(50, 50));
    h().step();
    h().touchCancel(1, engine::Vec2(60, 50));
    h().step();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 50"}));
}

TEST_F(TouchLayerTest, WithoutCallbacksItStillClaimsAndPassesTouchesOn)
{
    engine::Touch touch;
    // Called directly, since the claim itself is only visible in the return value.
    EXPECT_TRUE(layer->TouchBegan(&touch, nullptr));
    h().tap(engine::Vec2(480, 320));
    EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));
}

} // namespace
