/*
 * Runs CircleMove on a node frame by frame and compares the node's position with a spiral computed
 * independently in expected(). The fixture puts a fresh node into the scene; a test then positions
 * it, starts the action and steps the harness, where 60 steps make one second. The starting
 * position matters: its distance from the centre becomes the start radius, while its direction is
 * ignored.
 */
#include <cmath>
#include <numbers>

#include "UnitFixture.h"
#include "Unit/CircleMove.h"
#include "engine/actions/Repeat.h"

using engine::Vec2;

namespace {

class CircleMoveTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        target = engine::Node::create();
        scene->addChild(target);
    }
    // Where the spiral is after `frame` updates.
    static Vec2 expected(Vec2 centre, float startRadius, float radius, float angle, float duration, int frame)
    {
        // Radius and angle both grow linearly with the frame. From radius 50 to 150 and 360
        // degrees in 1 s, frame 15 gives r = 50 + 100 / 60 * 15 = 75 and a = 90 degrees, which is
        // 75 straight above the centre.
        const float steps = duration * 60.0f;
        const float r = startRadius + (radius - startRadius) / steps * float(frame);
        const float a = angle / steps * float(frame) * std::numbers::pi_v<float> / 180.0f;
        return centre + Vec2(std::cos(a) * r, std::sin(a) * r);
    }
    void expectAt(Vec2 wanted, const char* what)
    {
        EXPECT_NEAR(target->getPositionX(), wanted.x, 1e-2f) << what;
        EXPECT_NEAR(target->getPositionY(), wanted.y, 1e-2f) << what;
    }

    engine::Node* target = nullptr;
};

TEST_F(CircleMoveTest, OneStepPerFrameFromAngleZeroToTheTargetRadius)
{
    const Vec2 centre(100, 100);
    target->setPosition(100, 150); // start radius 50, above the centre
    target->runAction(CircleMove::create(1.0f, centre, 150.0f, 360.0f));
    h().step();
    // The first frame jumps to one step past angle 0, to the right of the centre.
    expectAt(expected(centre, 50, 150, 360, 1, 1), "frame 1");
    h().step(14);
    expectAt(expected(centre, 50, 150, 360, 1, 15), "frame 15: a quarter turn, counter-clockwise");
    EXPECT_GT(target->getPositionY(), 100.0f);
    h().step(45);
    expectAt(Vec2(250, 100), "frame 60: full turn at the target radius");
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    // One such line is logged per update, so the count shows that the action ran for exactly 60
    // frames.
    EXPECT_EQ(h().countLogLines("=====angle=="), 60u);
}

TEST_F(CircleMoveTest, StartRadiusCanBeZeroAndAngleZeroMovesAlongX)
{
    const Vec2 centre(300, 300);
    target->setPosition(centre);
    target->runAction(CircleMove::create(0.5f, centre, 60.0f, 90.0f));
    h().step(30);
    expectAt(Vec2(300, 360), "grew outward to radius 60 at 90 degrees");

    // The offset (30, 40) gives the length 50 but lies off the x axis; with a total angle of 0 the
    // node still travels along +x.
    target->setPosition(330, 340); // radius 50
    target->runAction(CircleMove::create(0.5f, centre, 80.0f, 0.0f));
    h().step(15);
    expectAt(Vec2(365, 300), "half way: radius 65 on +x");
    h().step(15);
    expectAt(Vec2(380, 300), "end: radius 80 on +x");
}

TEST_F(CircleMoveTest, RepeatMeasuresTheStartRadiusAgain)
{
    const Vec2 centre(100, 100);
    target->setPosition(150, 100);
    target->runAction(engine::RepeatForever::create(CircleMove::create(1.0f, centre, 150.0f, 360.0f)));
    h().step(60);
    expectAt(Vec2(250, 100), "first loop done");
    // The second loop starts from (250, 100), so its start radius is 150 and equals the target
    // radius. Keeping the first loop's 50 would put this frame at a radius of about 51.7.
    h().step();
    expectAt(expected(centre, 150, 150, 360, 1, 1), "second loop keeps radius 150");
}

TEST_F(CircleMoveTest, CloneHasTheParametersAndStartsAfreshReverseIsNotSupported)
{
    const Vec2 centre(100, 100);
    CircleMove* running = CircleMove::create(1.0f, centre, 150.0f, 360.0f);
    target->setPosition(150, 100);
    target->runAction(running);
    // The original is ten frames in when it is cloned, so a clone that copied its progress would
    // miss the frame 3 position checked below.
    h().step(10);

    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    other->setPosition(150, 100);
    other->runAction(running->clone());
    h().step(3);
    const Vec2 wanted = expected(centre, 50, 150, 360, 1, 3);
    EXPECT_NEAR(other->getPositionX(), wanted.x, 1e-2f);
    EXPECT_NEAR(other->getPositionY(), wanted.y, 1e-2f);

    EXPECT_EQ(running->reverse(), nullptr);
    EXPECT_TRUE(h().hasLogLine("reverse() not supported in CircleMove"));
}

} // namespace
