/*
 * Checks how numbered pictures become animation frames, loaded from files or taken from the sprite
 * frame cache, and how their textures are dropped again. Every test picture gets a width that
 * encodes its number, so the frames' order and gaps can be read back from their sizes alone.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Depends/Extension/AnimationHelp.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/TextureCache.h"

namespace {

class AnimationHelpTest : public UnitFixture {
protected:
    // Picture n of the prefix is (10 + n) points wide, so frames tell which picture they show.
    void writeFrames(const std::string& prefix, std::vector<int> numbers, const char* extension = ".png")
    {
        for (int n : numbers) writePicture(prefix + std::to_string(n) + extension, 10 + n, 4);
    }
    static std::vector<int> widths(const engine::Vector<engine::SpriteFrame*>& frames)
    {
        std::vector<int> found;
        // Undoes the 10 added by writeFrames: a frame 12 points wide is picture 2.
        for (engine::SpriteFrame* frame : frames) found.push_back(int(frame->getRect().size.width) - 10);
        return found;
    }
};

TEST_F(AnimationHelpTest, FramesRunUpOrDownFromFirstToLast)
{
    writeFrames("anim/p", {0, 1, 2, 3});
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames("anim/p", 2, 0, true)), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames("anim/p", 1, 3, true)), (std::vector<int>{1, 2, 3}));
    // A run of one number names its picture once.
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames("anim/p", 2, 2, true)), (std::vector<int>{2}));

    writeFrames("anim/j", {0, 1}, ".jpg");
    // The last argument picks the extension: true looks for .png, false for .jpg.
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames("anim/j", 0, 1, false)), (std::vector<int>{0, 1}));
}

TEST_F(AnimationHelpTest, CreateAnimatePlaysThePicturesInOrderAndRestores)
{
    writeFrames("anim/p", {0, 1, 2});
    // At 50 points wide this reads as number 40, which none of the animation's pictures can be
    // mistaken for.
    writePicture("anim/own.png", 50, 4);
    engine::Sprite* sprite = engine::Sprite::create("anim/own.png");
    scene->addChild(sprite);
    engine::Animate* animate = AnimationHelp::createAnimate("anim/p", 2, 0, true, true, 0.2f, 1);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);

    std::vector<int> shown;
    for (int frame = 0; frame < 36; ++frame) {
        h().step();
        const int width = int(sprite->getTextureRect().size.width) - 10;
        // Only changes are kept, so the many steps on one picture become a single entry.
        if (shown.empty() || shown.back() != width) shown.push_back(width);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 40})) << "P2, P1, P0 at 0.2 s each, then the sprite's own picture";
}

TEST_F(AnimationHelpTest, LongPrefixesAreNotCut)
{
    const std::string prefix = "content/make/normal/a_rather_long_folder_name/and_a_long_frame_prefix_";
    // Keeps the test meaningful: if someone shortens the prefix, this fails instead of the test
    // passing without trying a long name.
    ASSERT_GT(prefix.size(), 50u);
    // 8 to 10 also crosses from one digit to two, and the numbers are written without padding.
    writeFrames(prefix, {8, 9, 10});
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames(prefix, 8, 10, true)), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(AnimationHelpTest, MissingPicturesAreReportedAndLeftOut)
{
    writeFrames("anim/p", {0, 2});
    EXPECT_EQ(widths(AnimationHelp::getAnimFrames("anim/p", 0, 2, true)), (std::vector<int>{0, 2}));
    EXPECT_EQ(h().countLogLines("missing asset: anim/p1.png"), 1u);
}

TEST_F(AnimationHelpTest, CacheFramesComeFromTheSpriteFrameCache)
{
    writeFrames("anim/p", {0, 1});
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int n : {0, 1}) {
        engine::Texture2D* texture = h().director()->getTextureCache()->addImage("anim/p" + std::to_string(n) + ".png");
        // The frame names differ from the file names on purpose. Only a lookup in the cache can
        // find "walk0.png", as no such file is written.
        cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 10.0f + n, 4)),
                              "walk" + std::to_string(n) + ".png");
    }
    EXPECT_EQ(widths(AnimationHelp::getAnimFramesCache("walk", 1, 0, true)), (std::vector<int>{1, 0}));
    // The run asks for 0 to 2 but only two frames are registered. The absent one is reported and
    // skipped, and the animation is still made.
    engine::Animate* animate = AnimationHelp::createAnimateCache("walk", 0, 2, false, true, 0.1f, 2);
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 2u);
    EXPECT_EQ(animate->getAnimation()->getLoops(), 2u);
    EXPECT_EQ(h().countLogLines("missing asset: walk2.png"), 1u);
}

TEST_F(AnimationHelpTest, RemoveFramesDropsTheirTextures)
{
    writeFrames("anim/p", {0, 1});
    // The frames are not used; the call is made for its side effect of loading both textures.
    AnimationHelp::getAnimFrames("anim/p", 0, 1, true);
    engine::TextureCache* textures = h().director()->getTextureCache();
    // Without this check the nulls below could also mean that nothing had been loaded.
    ASSERT_NE(textures->getTextureForKey("anim/p0.png"), nullptr);
    // The range is given downwards although it was loaded upwards: removal works in either
    // direction.
    AnimationHelp::removeFrames("anim/p", 1, 0, true);
    EXPECT_EQ(textures->getTextureForKey("anim/p0.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("anim/p1.png"), nullptr);
}

} // namespace
