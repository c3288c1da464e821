#include <string>

#include "GummyKitchenFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "scenes/DecorateScene.h"

namespace scenes_test {
namespace {

TEST_F(GummyKitchen, AWholeGummyPizzaEndsInTheBoxSceneWithBothPictures)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    ASSERT_NO_FATAL_FAILURE(layCandyPiece());
    ASSERT_NO_FATAL_FAILURE(freeze());
    ASSERT_NO_FATAL_FAILURE(tapNext());
    settle();
    EXPECT_NE(shown<DecorateScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
