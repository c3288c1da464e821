/*
 * Checks the small helpers that turn points, rectangles and colours into text and back, move nodes
 * between parents and build sprites, menu items and animations, together with the reader of studio
 * scenes. The text tests call functions that need no scene, so they are plain tests; the others
 * run on UnitFixture, which supplies the scene, the director and files written on the spot. Many
 * checks pin what comes back for missing, short or out-of-range input, usually null or zero.
 */
#include <string>
#include <vector>

#include "Depends/Utils/NodeHelper.h"
#include "Depends/Utils/StudioSceneReader.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Move.h"
#include "engine/render/TextureCache.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::Vec2;

TEST(NodeHelperTextTest, TextFormsAndTheirIntegerReadings)
{
    EXPECT_EQ(NodeHelper::pointToString({12.5f, 3}), "(12.50, 3.00)");
    EXPECT_EQ(NodeHelper::rectToString({1, 2.25f, 30, 40}), "(1.00, 2.25, 30.00, 40.00)");
    // This is a set of separator characters, not one string: bracket, comma and space each split.
    // Numbers are read as integers, so "12.50" comes back as 12, and a part that is missing or not
    // a number reads as 0.
    const std::string brackets = "(, )";
    EXPECT_EQ(NodeHelper::stringToPoint(NodeHelper::pointToString({12.5f, 3}), brackets), Vec2(12, 3));
    EXPECT_EQ(NodeHelper::stringToRect("(1, 2, 30)", brackets), engine::Rect(1, 2, 30, 0));
    EXPECT_EQ(NodeHelper::stringToPoint("", brackets), Vec2(0, 0));
    EXPECT_EQ(NodeHelper::stringToPoint("x,7", ","), Vec2(0, 7));

    // A channel keeps only its low 8 bits: 300 - 256 = 44, 256 gives 0 and -1 gives 255. A missing
    // channel is 0 and a fourth number is ignored.
    const struct {
        const char* text;
        engine::Color3B colour;
    } colours[] = {{"300,20", {44, 20, 0}}, {"256,-1,7", {0, 255, 7}}, {"1,2,3,4", {1, 2, 3}}};
    for (const auto& c : colours) {
        const engine::Color3B got = NodeHelper::stringToColor(c.text, ",");
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << c.text;
    }

    // The word already in the vector must be cleared, and the empty pieces between "," and ";" and
    // after the last ";" are dropped.
    std::vector<std::string> words{"stale"};
    NodeHelper::splitString("one,;two;", words, ",;");
    EXPECT_EQ(words, (std::vector<std::string>{"one", "two"}));
}

TEST(NodeHelperTextTest, TheClockDoesNotWrap)
{
    // 2^31 is one more than a signed 32-bit integer can hold, so a result cut to that width could
    // not pass.
    EXPECT_GT(NodeHelper::milliSecondNow(), std::int64_t(1) << 31); // any date after 1970-01-25
}

class NodeHelperTest : public UnitFixture {};

TEST_F(NodeHelperTest, NodesMoveToANewParentWhereTheyStood)
{
    engine::Node* from = engine::Node::create();
    from->setPosition(100, 50);
    engine::Node* to = engine::Node::create();
    to->setPosition(300, 300);
    to->setScale(2);
    scene->addChild(from);
    scene->addChild(to);
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 10);
    from->addChild(node);
    // The running action shows whether changing parents cleans the node up; it must still be
    // counted afterwards.
    node->runAction(engine::MoveBy::create(1.0f, {20, 0}));

    engine::Node* orphan = engine::Node::create();
    NodeHelper::convertToNewParent(orphan, to); // no parent: nothing
    EXPECT_EQ(orphan->getParent(), nullptr);

    NodeHelper::convertToNewParent(node, to);
    EXPECT_EQ(node->getParent(), to);
    // The node stood at world (100 + 10, 50 + 10). Under a parent at (300, 300) with scale 2 its
    // own position has to become (-95, -120) to stay there.
    EXPECT_EQ(to->convertToWorldSpace(node->getPosition()), Vec2(110, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeHelperTest, WorldRectanglesIgnoreScaleAndRotation)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 100);
    node->setScale(3);
    scene->addChild(node);
    // The rectangle joins the world position to the unscaled content size, so its right edge is
    // 100 + 40 = 140 even at scale 3: x = 139 is inside, 141 is not.
    EXPECT_EQ(NodeHelper::getNodeRectInWorld(node), engine::Rect(100, 100, 40, 20));
    EXPECT_TRUE(NodeHelper::isPointInNode(node, {139, 119}));
    EXPECT_FALSE(NodeHelper::isPointInNode(node, {141, 110}));
    EXPECT_FALSE(NodeHelper::isPointInNode(nullptr, {0, 0}));
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(node), Vec2(20, 10));
}

TEST_F(NodeHelperTest, SpritesFramesAndMenuItems)
{
    writePicture("pic.png", 30, 20);
    engine::Sprite* own = NodeHelper::addSpriteNoCache("pic.png", scene, 3, 7);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getParent(), scene);
    EXPECT_EQ(own->getTag(), 7);
    EXPECT_EQ(own->getContentSize(), engine::Size(30, 20));
    // This must be checked before AddSprite below, which puts a texture into the cache under the
    // same key.
    EXPECT_EQ(h().director()->getTextureCache()->getTextureForKey("pic.png"), nullptr);
    NodeHelper::AddSprite("pic.png", scene, 0, 0); // the cached way, for comparison
    EXPECT_NE(h().director()->getTextureCache()->getTextureForKey("pic.png"), nullptr);
    EXPECT_EQ(NodeHelper::AddSprite("none.png", scene, 0, 0), nullptr);
    EXPECT_EQ(NodeHelper::AddSpriteByFrame("none", scene, 0, 0), nullptr);
    EXPECT_EQ(missingAssetLines(), 2u);

    engine::MenuItemSprite* item = NodeHelper::makeMenuItem("pic.png", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getDisabledImage(), nullptr);

    // The frame names count from 1, but getSpriteFromAnimate counts from 0: index 1 is the second
    // and last frame, and 2 or -1 gives null.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(own->getSpriteFrame(), "walk1.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(own->getSpriteFrame(), "walk2.png");
    engine::Animate* walk = NodeHelper::createAnimate("walk", 2, 0.1f, 1);
    EXPECT_NE(NodeHelper::getSpriteFromAnimate(walk, 1), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(walk, 2), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(walk, -1), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(nullptr, 0), nullptr);
}

TEST_F(NodeHelperTest, TheSceneReaderReadsTheRootsChildren)
{
    StudioSceneReader reader;
    EXPECT_EQ(reader.getPosition("door"), Vec2(0, 0));
    writeText("room.csb", R"({"root": {"children": [{"name": "door", "position": [40, 60],
        "children": [{"name": "knob", "position": [5, 5]}]}]}})");
    ASSERT_NE(reader.loadScene("room.csb"), nullptr);
    EXPECT_EQ(reader.getPosition("door"), Vec2(40, 60));
    EXPECT_EQ(reader.getPosition("knob"), Vec2(0, 0)); // not a direct child
    // A failed load also forgets the room read before, so the door falls back to (0, 0) instead of
    // keeping (40, 60).
    EXPECT_EQ(reader.loadScene("gone.csb"), nullptr);
    EXPECT_EQ(reader.getPosition("door"), Vec2(0, 0));
}

} // namespace
