// An armature drawn on real GL: its bones' sprites where the pose, the hierarchy and the skins put them, in
// bone z order.
#include "engine/2d/drawables/DrawableTestSupport.h"
#include "engine/armature/ArmatureFixture.h"

namespace {
using namespace engine;
using drawtest::rgba;

const std::string R = rgba(255, 0, 0, 255), G = rgba(0, 255, 0, 255), B = rgba(0, 0, 255, 255),
                  W = rgba(255, 255, 255, 255), None = rgba(0, 0, 0, 0);

class ArmatureDrawing : public drawtest::DrawableTest {
protected:
    void TearDown() override
    {
        ArmatureDataManager::destroyInstance();
        DrawableTest::TearDown();
    }
    void redraw(Node* node)
    {
        clearScreen(Color4B(0, 0, 0, 0));
        drawNode(node);
    }
};

TEST_F(ArmatureDrawing, BonesShowTheirSpritesWhereThePoseAndSkinsPutThemInZOrder)
{
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        armaturetest::writeHeroFiles(folder.path() + "hero/")));
    Armature* hero = Armature::create("hero");
    ASSERT_NE(hero, nullptr);
    hero->setPosition(-80, -30); // body centred on (20, 20), arm on (40, 20), hand on (40, 10)
    redraw(hero);
    EXPECT_EQ(pixel(20, 20), R);
    EXPECT_EQ(pixel(40, 20), G);
    EXPECT_EQ(pixel(40, 10), W);
    EXPECT_EQ(pixel(48, 20), None);

    // Frame 2 of "once": the arm moved 8 along the body and shows arm_up, 1 further along its own (downward)
    // x axis; the hand went with it.
    hero->getAnimation()->play("once");
    hero->getAnimation()->gotoAndPause(2);
    redraw(hero);
    EXPECT_EQ(pixel(40, 20), None);
    EXPECT_EQ(pixel(48, 17), B);
    EXPECT_EQ(pixel(48, 21), None);
    EXPECT_EQ(pixel(48, 10), W);

    // Laid over the body, the arm (z 2) covers it until its z drops below the body's.
    Bone* arm = hero->getBone("arm");
    arm->setPosition(-28, 0);
    redraw(hero);
    EXPECT_EQ(pixel(20, 19), B);
    arm->setLocalZOrder(-1);
    redraw(hero);
    EXPECT_EQ(pixel(20, 19), R);
}

} // namespace
