// What the scene transitions show on the way: a red scene giving way to a blue one, captured part-way and
// after the switch.
#include "engine/2d/effects/EffectsTestSupport.h"

#include <functional>

#include "engine/2d/Scene.h"
#include "engine/2d/TransitionFade.h"
#include "engine/2d/TransitionMoveIn.h"
#include "engine/2d/TransitionPageTurn.h"
#include "engine/2d/TransitionSplit.h"
#include "engine/2d/TransitionTurnOffTiles.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace {
using namespace engine;
using effectstest::ColorRect;

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

class TransitionPictureTest : public effectstest::EffectsTest {
protected:
    static Scene* filled(Color4B color)
    {
        Scene* scene = Scene::create();
        scene->addChild(ColorRect::create(Size(kWidth, kHeight), color));
        return scene;
    }
    // Runs the red scene, then switches to the blue one through `make` and steps `frames` of it.
    TransitionScene* start(const std::function<TransitionScene*(Scene*)>& make, int frames)
    {
        Director* director = Director::getInstance();
        director->runWithScene(filled(kRed));
        harness->step(1);
        blue = filled(kBlue);
        TransitionScene* transition = make(blue);
        director->replaceScene(transition);
        harness->step(1 + frames); // entered, then `frames` updates
        return transition;
    }
    void capture()
    {
        picture = Director::getInstance()->captureScreen();
        ASSERT_NE(picture, nullptr);
    }
    // (x, y) from the lower left.
    Color4B at(int x, int y) const
    {
        const std::uint8_t* p = picture->getData() + ((kHeight - 1 - y) * kWidth + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int count(Color4B color) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += at(x, y) == color;
        return n;
    }
    void expectAllBlueAfterTheSwitch()
    {
        harness->step(61);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), blue);
        capture();
        EXPECT_EQ(count(kBlue), kWidth * kHeight);
    }

    Scene* blue = nullptr;
    Image* picture = nullptr;
};

TEST_F(TransitionPictureTest, TurnOffTilesUncoversTheIncomingSceneTileByTile)
{
    auto* t = static_cast<TransitionTurnOffTiles*>(start([](Scene* s) { return TransitionTurnOffTiles::create(1, s); }, 30));
    ASSERT_EQ(t->getColumns(), 16); // 4 x 4 point tiles
    const int off = t->getTilesOff();
    EXPECT_EQ(off, 96);
    capture();
    EXPECT_EQ(count(kBlue), off * 16);
    EXPECT_EQ(count(kRed), (16 * 12 - off) * 16);
    // The first tile of the order is off, the last still on.
    const int first = t->getTileOrder().front(), last = t->getTileOrder().back();
    EXPECT_EQ(at(first % 16 * 4 + 1, first / 16 * 4 + 1), kBlue);
    EXPECT_EQ(at(last % 16 * 4 + 1, last / 16 * 4 + 1), kRed);
    expectAllBlueAfterTheSwitch();
}

TEST_F(TransitionPictureTest, SplitStripsSlideApartOverBlack)
{
    for (bool rows : {true, false}) {
        auto make = [rows](Scene* s) -> TransitionScene* {
            if (rows) return TransitionSplitRows::create(1, s);
            return TransitionSplitCols::create(1, s);
        };
        start(make, 15); // a quarter: the outgoing scene's strips half out
        capture();
        if (rows) { // 16-point strips: the bottom and top ones 32 points right, the middle one 32 left
            EXPECT_EQ(at(10, 8), kBlack);
            EXPECT_EQ(at(40, 8), kRed);
            EXPECT_EQ(at(10, 24), kRed);
            EXPECT_EQ(at(40, 24), kBlack);
            EXPECT_EQ(at(40, 40), kRed);
        } else { // 21.3-point strips: the left and right ones 24 points up, the middle one 24 down
            EXPECT_EQ(at(5, 10), kBlack);
            EXPECT_EQ(at(5, 30), kRed);
            EXPECT_EQ(at(32, 10), kRed);
            EXPECT_EQ(at(32, 30), kBlack);
        }
        EXPECT_EQ(count(kRed), kWidth * kHeight / 2);
        EXPECT_EQ(count(kBlue), 0);
        // Three quarters: the incoming scene's strips half way in.
        harness->step(30);
        capture();
        EXPECT_EQ(count(kBlue), kWidth * kHeight / 2);
        EXPECT_EQ(count(kRed), 0);
        expectAllBlueAfterTheSwitch();
    }
}

TEST_F(TransitionPictureTest, PageTurnsRollOneSceneOverTheOther)
{
    for (bool backwards : {false, true}) {
        // Held: the director lets go of the transition at the switch.
        RefPtr<TransitionPageTurn> t = static_cast<TransitionPageTurn*>(
            start([backwards](Scene* s) { return TransitionPageTurn::create(1, s, backwards); }, 30));
        ASSERT_NE(t->getGrid(), nullptr);
        capture();
        EXPECT_GT(count(kRed), kWidth * kHeight / 10) << backwards;
        EXPECT_GT(count(kBlue), kWidth * kHeight / 10) << backwards;
        // The page lifts at the lower right first: forwards the incoming scene shows there, backwards
        // the outgoing one; the opposite corner is still the other scene.
        EXPECT_EQ(at(kWidth - 2, 1), backwards ? kRed : kBlue);
        EXPECT_EQ(at(1, kHeight - 2), backwards ? kBlue : kRed);
        expectAllBlueAfterTheSwitch();
        EXPECT_EQ(t->getGrid(), nullptr) << "the picture is dropped with the transition";
    }
}

TEST_F(TransitionPictureTest, FadesCoverWithTheirColourAndMoveInsSlide)
{
    start([](Scene* s) { return TransitionFade::create(1, s, Color3B::WHITE); }, 15);
    capture();
    const Color4B pink = at(0, 0);
    EXPECT_EQ(pink.r, 255);
    EXPECT_NEAR(pink.g, 128, 1);
    EXPECT_EQ(count(pink), kWidth * kHeight);
    expectAllBlueAfterTheSwitch();

    start([](Scene* s) { return TransitionFade::create(1, s); }, 45); // the second half: blue out of black
    capture();
    const Color4B darkBlue = at(0, 0);
    EXPECT_EQ(darkBlue.r, 0);
    EXPECT_NEAR(darkBlue.b, 128, 1);
    EXPECT_EQ(count(darkBlue), kWidth * kHeight);
    expectAllBlueAfterTheSwitch();

    start([](Scene* s) { return TransitionMoveInR::create(1, s); }, 15); // sqrt(1/4): half way in from the right
    capture();
    EXPECT_EQ(at(31, 20), kRed);
    EXPECT_EQ(at(32, 20), kBlue);
    expectAllBlueAfterTheSwitch();
}

} // namespace
