/*
 * Plays a whole gummy pizza through the fixture's steps, from the first ingredient to the box
 * scene, and checks the spoken hints, the fade and the two saved pictures. The voices are counted
 * after the last freezing, so that the final trip is included.
 */
#include <filesystem>
#include <string>

#include "GummyKitchenFixture.h"
#include "engine/2d/TransitionFade.h"
#include "scenes/DecorateScene.h"

namespace scenes_test {
namespace {

TEST_F(GummyKitchen, AWholeGummyPizzaEndsInTheBoxSceneWithBothPictures)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    ASSERT_NO_FATAL_FAILURE(layCandyPiece());
    shot("gummy-10-combined.png");
    ASSERT_NO_FATAL_FAILURE(freeze());
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sound/vo_second_time_refrigerator.mp3"), 3);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sound/vo_second_time_micorowave.mp3"), 2);
    ASSERT_NO_FATAL_FAILURE(tapNext());
    step();
    // During the fade the running scene is the transition itself; the box scene shows only after
    // settle.
    auto* fade = dynamic_cast<engine::TransitionFade*>(harness->director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    settle();
    EXPECT_NE(shown<DecorateScene>(), nullptr);
    shot("gummy-11-box.png");
    for (const char* file : {"/candypiece.png", "/gummypiece.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(storagePath() + file)) << file;
}

} // namespace
} // namespace scenes_test
