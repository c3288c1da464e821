// Frame animations: which frame shows when, loops, restoring the sprite's own frame, reverse and clone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Repeat.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Harness.h"

namespace {
using namespace engine;

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<engine::testing::Harness>();
        const std::string dir = harness->writableDirectory();
        FileUtils::getInstance()->setDefaultResourceRootPath(dir);
        // Pictures told apart by their widths: P0 is 1 wide, P1 2, P2 3, own.png 8.
        for (auto [name, width] : {std::pair{"P0.png", 1}, {"P1.png", 2}, {"P2.png", 3}, {"own.png", 8}}) {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4, 255);
            ASSERT_TRUE(Image::createWithRawData(pixels.data(), pixels.size(), width, 1, false)->saveToFile(dir + name));
        }
        scene = Scene::create();
        sprite = Sprite::create("own.png");
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
        harness->step(1);
    }
    void TearDown() override { harness.reset(); }

    // P2, P1, P0 at 0.2 s each, as the game builds its numbered frame animations.
    static Animation* countdown(bool restore, unsigned loops = 1)
    {
        Animation* animation = Animation::create();
        for (const char* name : {"P2.png", "P1.png", "P0.png"}) animation->addSpriteFrameWithFile(name);
        animation->setDelayPerUnit(0.2f);
        animation->setLoops(loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    // The picture the sprite shows: "P0", "P1", "P2" or "own".
    std::string shown() const
    {
        switch (static_cast<int>(sprite->getContentSize().width)) {
        case 1: return "P0";
        case 2: return "P1";
        case 3: return "P2";
        case 8: return "own";
        }
        return "?";
    }
    // What shows after each of `frames` frames.
    std::vector<std::string> play(int frames)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            harness->step(1);
            seen.push_back(shown());
        }
        return seen;
    }
    static std::vector<std::string> runs(std::initializer_list<std::pair<const char*, int>> parts)
    {
        std::vector<std::string> out;
        for (auto [name, count] : parts) out.insert(out.end(), static_cast<std::size_t>(count), name);
        return out;
    }

    std::unique_ptr<engine::testing::Harness> harness;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesSwitchOnTheFrameTheirTimeComesAndTheOwnFrameComesBackAtTheEnd)
{
    Animate* animate = Animate::create(countdown(true));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    EXPECT_EQ(shown(), "own") << "nothing changes before the first update";
    // 0.2 s is 12 frames: P2 for frames 1-11, P1 from 12, P0 from 24, the own picture at the end (36).
    EXPECT_EQ(play(37), runs({{"P2", 11}, {"P1", 12}, {"P0", 12}, {"own", 2}}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTexture(), Director::getInstance()->getTextureCache()->getTextureForKey("own.png"));
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStaysAndLoopsStartOver)
{
    sprite->runAction(Animate::create(countdown(false, 2)));
    EXPECT_EQ(play(73), runs({{"P2", 11}, {"P1", 12}, {"P0", 12}, {"P2", 12}, {"P1", 12}, {"P0", 14}}));
}

TEST_F(AnimateTest, TheOwnFrameComesBackWhenTheAnimateStopsNotWhenItIsRemoved)
{
    // Stopped by its parent (the repeat ends each loop with stop): restored at each loop's end, for the
    // frame in which the next loop has started but not yet run.
    sprite->runAction(Repeat::create(Animate::create(countdown(true)), 2));
    EXPECT_EQ(play(73), runs({{"P2", 11}, {"P1", 12}, {"P0", 12}, {"own", 1}, {"P2", 11}, {"P1", 12}, {"P0", 12},
                              {"own", 2}}));

    // Removed from the node, it leaves the frame it showed.
    RefPtr<Animate> animate = Animate::create(countdown(true));
    sprite->runAction(animate);
    play(13);
    sprite->stopAction(animate);
    EXPECT_EQ(shown(), "P1");
}

TEST_F(AnimateTest, ReverseAndCloneKeepDelaysLoopsAndRestore)
{
    RefPtr<Animate> forward = Animate::create(countdown(true)); // outlives the frames' pool drains
    Animate* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    EXPECT_FLOAT_EQ(backward->getDuration(), 0.6f);
    EXPECT_TRUE(backward->getAnimation()->getRestoreOriginalFrame());
    sprite->runAction(backward);
    EXPECT_EQ(play(37), runs({{"P0", 11}, {"P1", 12}, {"P2", 12}, {"own", 2}}));

    Animate* copy = forward->clone();
    EXPECT_NE(copy->getAnimation(), forward->getAnimation());
    EXPECT_EQ(copy->getAnimation()->getFrames().size(), 3u);
    EXPECT_EQ(copy->getAnimation()->getFrames().at(0)->getSpriteFrame(),
              forward->getAnimation()->getFrames().at(0)->getSpriteFrame());
    sprite->runAction(copy);
    EXPECT_EQ(play(37), runs({{"P2", 11}, {"P1", 12}, {"P0", 12}, {"own", 2}}));
}

TEST_F(AnimateTest, DelayUnitsLengthenFramesAndBadInputIsLogged)
{
    Animation* animation = countdown(false);
    animation->getFrames().at(1)->setDelayUnits(2.0f);
    animation->setFrames(animation->getFrames());
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4.0f);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(play(49), runs({{"P2", 11}, {"P1", 24}, {"P0", 14}}));

    harness->clearLog();
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Animation* missing = Animation::create();
    missing->addSpriteFrameWithFile("P9.png");
    EXPECT_EQ(missing->getFrames().size(), 0u);
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(countdown(false)));
    play(2);
    EXPECT_EQ(harness->countLogLines("Animate:"), 2u) << "the null animation and the target that is no sprite";
    EXPECT_EQ(harness->countLogLines("TextureCache:"), 1u) << "the missing picture";
}

} // namespace
