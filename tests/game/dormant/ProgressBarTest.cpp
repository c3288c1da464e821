/*
 * Checks a progress bar whose head travels from one end to the other in a given time, reporting
 * stages and changing its picture on the way. The fixture builds one bar and records what its
 * stage callback hears; the tests set the stage percentages, call beginProgress and then step
 * frames by hand, so positions can be predicted exactly. They also cover pausing, starting again
 * during a run, and a particle node that travels with the head.
 */
#include <vector>

#include "Depends/Utils/ProgressBar.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "game/unit/UnitFixture.h"

namespace {

// A horizontal bar 300 points wide: over 5 s the head moves 1 point a frame.
class ProgressBarTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writePicture("bar.png", 300, 20);
        writePicture("head.png", 20, 20);
        writePicture("head1.png", 22, 22);
        writePicture("head2.png", 24, 24);
        writePicture("mask.png", 300, 20);
        bar = ProgressBar::create("bar.png", "head.png", "head1.png", "head2.png", "mask.png",
                                  ProgressBar::Horizontal);
        scene->addChild(bar);
        // The head's x runs from -150, so adding half the width counts progress from 0. The
        // callback comes before the head is moved in that frame, which is why the step is added:
        // at x = 149 the progress is 149 + 150 + 1 = 300.
        bar->m_stageCallback = [this](int stage) {
            heard.push_back({stage, bar->getHead()->getPositionX() + 150 + bar->getStep()});
        };
    }
    struct Heard {
        int stage;
        float progress; // of the step that reported it
        bool operator==(const Heard& o) const { return stage == o.stage && progress == o.progress; }
    };
    ProgressBar* bar = nullptr;
    std::vector<Heard> heard;
};

TEST_F(ProgressBarTest, StagesAreReportedInTheOneFrameEachIsEntered)
{
    struct Case {
        int first, second;
        std::vector<Heard> expected;
    };
    // Percentages are of the 300 points: 50 gives 150 and 75 gives 225. With 100 and 0, stage 2 is
    // not reported, and stages 1 and 3 arrive at the same progress. Both cases use the same bar,
    // so beginProgress must also reset it after a finished run.
    for (const Case& c : {Case{100, 0, {{1, 300}, {3, 300}}}, Case{50, 75, {{1, 150}, {2, 225}, {3, 300}}}}) {
        heard.clear();
        bar->setPercentStage(c.first, c.second, 12345);
        bar->beginProgress(5.0f);
        h().advance(5.5f);
        EXPECT_EQ(heard, c.expected) << c.first << "/" << c.second;
        EXPECT_FLOAT_EQ(bar->getHead()->getPositionX(), 149.0f); // one step short of the end
    }
}

TEST_F(ProgressBarTest, TheHeadChangesItsPictureAtEachStageAndAgainAtTheStart)
{
    bar->setPercentStage(50, 75, 0);
    bar->beginProgress(5.0f);
    // Progress after n frames is n points, so 151 frames are one past the first stage at 150, and
    // 75 more are one past the second at 225. The widths 22 and 24 identify head1.png and
    // head2.png.
    h().step(151);
    EXPECT_EQ(bar->getHead()->getContentSize().width, 22);
    h().step(75);
    EXPECT_EQ(bar->getHead()->getContentSize().width, 24);
    bar->beginProgress(5.0f);
    EXPECT_EQ(bar->getHead()->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(bar->getHead()->getPositionX(), -150.0f);
}

TEST_F(ProgressBarTest, BeforeTheFirstStartAStepDoesNothing)
{
    EXPECT_FLOAT_EQ(bar->getStep(), 0.0f);
    // Called directly, without beginProgress, so the step is still 0: the head must stay at its
    // start and no stage may be reported.
    bar->doSchedule();
    EXPECT_FLOAT_EQ(bar->getHead()->getPositionX(), -150.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ProgressBarTest, PauseHoldsTheHeadAndResumeGoesOnFromThere)
{
    bar->beginProgress(5.0f);
    h().step(11);
    bar->pauseProgress();
    const float held = bar->getHead()->getPositionX();
    const float scale = bar->getHead()->getScale();
    // Both the movement and the pulsing scale must stand still for these 30 frames; the 10 frames
    // after resuming then add exactly 10 points.
    h().step(30);
    EXPECT_FLOAT_EQ(bar->getHead()->getPositionX(), held);
    EXPECT_FLOAT_EQ(bar->getHead()->getScale(), scale);
    bar->resumeProgress();
    h().step(10);
    EXPECT_FLOAT_EQ(bar->getHead()->getPositionX(), held + 10);
    EXPECT_NE(bar->getHead()->getScale(), scale); // pulsing again
}

TEST_F(ProgressBarTest, ASecondStartDoesNotStackASecondPulse)
{
    bar->beginProgress(5.0f);
    h().step(3);
    bar->beginProgress(5.0f);
    EXPECT_EQ(bar->getHead()->getNumberOfRunningActions(), 1u);
}

TEST_F(ProgressBarTest, TheParticleChildFollowsTheHeadOnAVerticalBar)
{
    // The 20-point picture serves as the bar, so the head starts at -10 and after 4 frames stands
    // at -10 + 8 = -2. The particle is a child of the clipper, recognised by its name.
    ProgressBar* upright = ProgressBar::create("head.png", "head.png", "", "", "mask.png", ProgressBar::Vertical);
    scene->addChild(upright);
    engine::Node* particle = engine::Node::create();
    particle->setName(ProgressBar::kParticleName);
    upright->getClipper()->addChild(particle);
    upright->beginProgress(1.0f / 6); // 20 points in 10 frames: 2 a frame
    h().step(4);
    EXPECT_FLOAT_EQ(upright->getHead()->getPositionY(), -10.0f + 2 * 4);
    EXPECT_FLOAT_EQ(particle->getPositionY(), upright->getHead()->getPositionY());
}

} // namespace
