// The normal kitchen's cheese: the grater set down on the pan circles; rubs of the cheese over it grate once the
// storage permission is granted.
#include <cmath>
#include <filesystem>
#include <vector>

#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"
#include "framework/RuntimePermissionManager.h"
#include "platform/JavaSide.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {
namespace {

// The pan at design (300, 320); the grater rests at the pan + (150, 80) and circles around the pan + (0, 80).
const engine::Vec2 kPan(388.0f, 320.0f);
const engine::Vec2 kGraterRest(538.0f, 400.0f);
const engine::Vec2 kCircleCentre(388.0f, 400.0f);
// The cheese's box (340 x 340 from its position) spans the grater's whole circle from here.
const engine::Vec2 kOverTheCircle(218.0f, 230.0f);

class NormalCheese : public NormalKitchenTest {
protected:
    NormalCheese()
    {
        kitchenWithDoughInPan();
        kitchen->_createCheeseUI();
        advance(0.6f);
    }
    void setGraterDown() { dragTo(kitchen->m_pGrater, engine::Vec2(900.0f, 150.0f)); }
    // One touch of `rubs` moves a frame apart: the first carries the cheese over the circle (when it is not
    // there yet), the others rub it to and fro.
    void rub(int rubs)
    {
        const engine::Vec2 from = onScreen(kitchen->m_pCheese);
        std::vector<engine::Vec2> moves;
        for (int i = 0; i < rubs; ++i)
            moves.push_back(i == 0 && from != kOverTheCircle ? kOverTheCircle - from
                                                             : engine::Vec2(i % 2 ? -2.0f : 2.0f, 0.0f));
        dragPath(from, moves);
    }
    std::size_t crumbs() const { return kitchen->m_pCheeseSlice->getChildrenCount(); }
    std::size_t requests() const { return platform::JavaSide::permissionRequests().size(); }
};

TEST_F(NormalCheese, TheGraterIsSetDownOnThePanWhereverItsDragEndsAndCirclesFromThereFrameByFrame)
{
    EXPECT_TRUE(played("vo_slice_cheese.mp3"));
    EXPECT_EQ(onScreen(kitchen->m_pCheeseSlice), kPan);
    setGraterDown();
    EXPECT_EQ(onScreen(kitchen->m_pGrater), kGraterRest);
    EXPECT_FALSE(kitchen->m_pGrater->getTouchEnabled()) << "it cannot be picked up again";

    rub(1); // carried over the circle: the first rub starts the circling
    ASSERT_TRUE(kitchen->m_bGrateStarted);
    EXPECT_EQ(crumbs(), 0u);
    float angle = std::atan2(onScreen(kitchen->m_pGrater).y - kCircleCentre.y,
                             onScreen(kitchen->m_pGrater).x - kCircleCentre.x);
    for (int frame = 0; frame < 30; ++frame) {
        step();
        const engine::Vec2 d = onScreen(kitchen->m_pGrater) - kCircleCentre;
        EXPECT_NEAR(d.length(), 150.0f, 0.05f) << frame;
        const float next = std::atan2(d.y, d.x);
        EXPECT_NEAR(next - angle, 2160.0f / 20.0f / 60.0f * 3.14159265f / 180.0f, 1e-4f) << frame;
        angle = next;
    }
}

TEST_F(NormalCheese, RubsAskOnceWhileTheAnswerIsOutAGrantGratesOnceAndThenEveryRubGrates)
{
    platform::JavaSide::PermissionPolicy later;
    later.mode = platform::JavaSide::AnswerMode::AfterFrames;
    later.frames = 20;
    platform::JavaSide::setPermissionPolicy(later);
    setGraterDown();
    rub(10); // the first rub starts the circling, the second asks
    ASSERT_EQ(requests(), 1u) << "one request while its answer is out";
    EXPECT_EQ(platform::JavaSide::permissionRequests()[0].requestCode, 2);
    EXPECT_EQ(platform::JavaSide::permissionRequests()[0].mask, 0x800000);
    EXPECT_EQ(kitchen->m_nSliceCount, 0);
    step(20);
    EXPECT_EQ(kitchen->m_nSliceCount, 1) << "the grant grates once by itself";
    EXPECT_EQ(crumbs(), 3u);
    rub(5);
    EXPECT_EQ(kitchen->m_nSliceCount, 6);
    EXPECT_EQ(crumbs(), 18u);
    EXPECT_EQ(requests(), 1u);
}

TEST_F(NormalCheese, AfterARefusalTheNextRubAsksAgain)
{
    platform::JavaSide::PermissionPolicy refuse;
    refuse.mode = platform::JavaSide::AnswerMode::AfterFrames;
    refuse.frames = 10;
    refuse.grant = false;
    platform::JavaSide::setPermissionPolicy(refuse);
    setGraterDown();
    rub(3);
    EXPECT_EQ(requests(), 1u);
    step(10);
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was not  granted,requestcode = 2"));
    rub(1);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(crumbs(), 0u);
}

TEST_F(NormalCheese, TheCheeseShrinksAt60And120AndThe180thRubEndsTheStepAndSavesTheCheeseOnceTheCrumbsLand)
{
    setGraterDown();
    rub(3);
    step(3);
    ASSERT_TRUE(kitchen->m_bStorageGranted);
    engine::Sprite* block = kitchen->m_pCheese->getDragSprite();
    struct Case {
        int count;
        const char* picture;
    };
    for (const Case& c : {Case{60, "make/cheese1.png"}, Case{120, "make/cheese2.png"}}) {
        kitchen->m_nSliceCount = c.count - 2;
        rub(1);
        EXPECT_FALSE(shows(block, c.picture));
        rub(1);
        EXPECT_TRUE(shows(block, c.picture)) << c.count;
    }
    const std::size_t before = crumbs();
    kitchen->m_nSliceCount = 179;
    const std::string saved = storagePath() + "/normal_cheese.png";
    rub(1);
    EXPECT_EQ(crumbs(), before + 3);
    EXPECT_FALSE(kitchen->m_pCheese->isVisible());
    EXPECT_FALSE(std::filesystem::exists(saved)) << "the last crumbs are still falling";
    const engine::Vec2 third = kitchen->m_pCheeseSlice->getChildren().back()->getPosition();
    step(31);
    EXPECT_TRUE(std::filesystem::exists(saved));
    const engine::Vec2 landed = kitchen->m_pCheeseSlice->getChildren().back()->getPosition();
    EXPECT_NE(landed, third);
    EXPECT_GE(landed.x, -90.0f);
    EXPECT_LE(landed.x, 80.0f);
    EXPECT_GE(landed.y, -80.0f);
    EXPECT_LE(landed.y, 90.0f);

    // A grant arriving after the end grates nothing.
    kitchen->onPermissionGrantedResult(2, true);
    step(3);
    EXPECT_EQ(crumbs(), before + 3);
    EXPECT_EQ(kitchen->m_nSliceCount, 180);
    advance(1.0f);
    EXPECT_EQ(kitchen->m_pGrater, nullptr) << "gone to the right";
    advance(1.0f);
    EXPECT_EQ(onScreen(kitchen->m_pPan), kPan + engine::Vec2(350.0f, 0.0f));
    EXPECT_EQ(onScreen(kitchen->m_pCheeseSlice), kPan + engine::Vec2(350.0f, 0.0f));
    EXPECT_NE(kitchen->m_pTypeScrollView, nullptr) << "the toppings, 2.2 s after the end";
}

} // namespace
} // namespace scenes_test

namespace scenes_test {
namespace {

TEST_F(NormalCheese, ATapOnTheGraterBeforeItIsSetDownStopsItsCirclingForGood)
{
    // The cheese's box reaches the grater where it rests before it was carried to the pan.
    const engine::Vec2 cheese = onScreen(kitchen->m_pCheese);
    dragPath(cheese, {engine::Vec2(700.0f, 200.0f) - cheese});
    ASSERT_TRUE(kitchen->m_bGrateStarted);
    step(10);
    DragNode* grater = kitchen->m_pGrater;
    const engine::Vec2 stopped = onScreen(grater);
    EXPECT_NE(stopped, engine::Vec2(818.0f, 270.0f)) << "it has started circling";
    tap(stopped);
    const engine::Vec2 after = onScreen(grater);
    step(30);
    EXPECT_EQ(onScreen(grater), after);
    dragPath(onScreen(kitchen->m_pCheese), {engine::Vec2(2.0f, 0.0f), engine::Vec2(-2.0f, 0.0f)});
    step(30);
    EXPECT_EQ(onScreen(grater), after) << "rubs do not start it again";
}

} // namespace
} // namespace scenes_test
