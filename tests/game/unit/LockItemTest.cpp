/*
 * Checks how a LockItem turns touches on its picture into began and ended callbacks, and how it
 * handles its background sprite. SetUp puts one 100 x 60 item at (400, 300) in the running scene,
 * with callbacks that append to seen. The tests send touches through the harness, mostly with
 * path(), and compare seen with the expected reports. Since path() clears seen first, each call is
 * judged on its own.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Unit/LockItem.h"
#include "engine/2d/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/render/TextureCache.h"

using engine::Vec2;

namespace {

class LockItemTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        // The picture has to be on disk before initWithName, as the item takes its size from it;
        // around (400, 300) it covers (350, 270)-(450, 330).
        writePicture("content/choose/door.png", 100, 60);
        item = LockItem::create();
        item->initWithName("content/choose/door.png");
        item->setPosition(400, 300);
        scene->addChild(item);
        // A callback that passes some other item records a question mark, so the list comparisons
        // also check the argument.
        item->m_itemTouchBeganCallback = [this](LockItem* which) { seen.push_back(which == item ? "began" : "?"); };
        item->m_itemTouchEndedCallback = [this](LockItem* which) { seen.push_back(which == item ? "ended" : "?"); };
    }
    void path(const std::vector<Vec2>& points)
    {
        seen.clear();
        h().dragPath(points, 0.1f);
    }

    LockItem* item = nullptr;
    std::vector<std::string> seen;
};

TEST_F(LockItemTest, ReportsTouchesThatBeginAndEndOnThePicture)
{
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 60));
    struct Case { std::vector<Vec2> points; std::vector<std::string> reports; };
    // The start point decides whether anything is reported, the release point whether the end is:
    // going out to x = 600 and back to (420, 310) still ends, while releasing at 600 leaves only
    // the start.
    const Case cases[] = {
        {{{400, 300}, {400, 300}}, {"began", "ended"}},
        {{{400, 300}, {600, 300}, {420, 310}}, {"began", "ended"}}, // out and back
        {{{400, 300}, {600, 300}}, {"began"}},
        {{{600, 300}, {400, 300}}, {}},
        {{{350, 270}, {450, 330}}, {"began", "ended"}}, // corners count
    };
    for (const Case& c : cases) {
        path(c.points);
        EXPECT_EQ(seen, c.reports) << c.points.front().x << " -> " << c.points.back().x;
    }
}

TEST_F(LockItemTest, SwitchedOffItTakesNoNewTouchesButEndsTheCurrentOne)
{
    h().touchDown(0, Vec2(400, 300));
    h().step();
    // Switching off between press and release must not lose the end of a touch that has already
    // begun.
    item->setItemTouchEnable(false);
    h().touchUp(0, Vec2(400, 300));
    h().step();
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
    path({{400, 300}, {400, 300}});
    EXPECT_TRUE(seen.empty());
}

TEST_F(LockItemTest, NeverSwallows)
{
    std::vector<std::string> below;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, which this listener needs in order to get its end as well.
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return below.push_back("began"), true; };
    listener->onTouchEnded = [&below](engine::Touch*, engine::Event*) { below.push_back("ended"); };
    h().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    path({{400, 300}, {400, 300}});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(LockItemTest, HitBoxScalesWithTheItemButNotWithItsAncestors)
{
    item->setScale(2.0f); // 200 x 120 around (400, 300)
    // Both points lie 5 inside the doubled box and outside the unscaled one.
    for (const Vec2& p : {Vec2(305, 245), Vec2(495, 355)}) {
        path({p, p});
        EXPECT_EQ(seen.size(), 2u) << p.x << "," << p.y;
    }

    // Under a parent scaled by 2 the box keeps the item's size in the parent: only its origin is carried to
    // the world, so it covers (300, 240)-(400, 300) while the picture shows over (300, 240)-(500, 360).
    item->setScale(1.0f);
    engine::Node* parent = engine::Node::create();
    parent->setScale(2.0f);
    scene->addChild(parent);
    // Removal drops the scene's reference, so this one keeps the item alive until the new parent
    // holds it.
    item->retain();
    item->removeFromParentAndCleanup(false); // its listener stays
    // In the parent the box starts at (200 - 50, 150 - 30) = (150, 120), which the scale of 2
    // carries to (300, 240).
    item->setPosition(200, 150);
    parent->addChild(item);
    item->release();
    struct Case { Vec2 p; bool hit; };
    for (const Case& c : {Case{{310, 250}, true}, Case{{400, 300}, true}, Case{{450, 330}, false}}) {
        path({c.p, c.p});
        EXPECT_EQ(seen.size(), c.hit ? 2u : 0u) << c.p.x << "," << c.p.y;
    }
}

TEST_F(LockItemTest, WithoutAPictureItNeverReacts)
{
    LockItem* empty = LockItem::create();
    empty->initWithName("");
    LockItem* missing = LockItem::create();
    missing->initWithName("content/choose/none.png");
    int calls = 0;
    for (LockItem* other : {empty, missing}) {
        other->setPosition(100, 100);
        other->m_itemTouchBeganCallback = [&calls](LockItem*) { ++calls; };
        scene->addChild(other);
    }
    h().tap(Vec2(100, 100));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(h().countLogLines("missing asset: content/choose/none.png"), 1u);
}

TEST_F(LockItemTest, BackgroundIsMadeOnceThenChangesItsPicture)
{
    writePicture("content/choose/bg_a.png", 120, 80);
    writePicture("content/choose/bg_b.png", 130, 90);
    item->setBg("content/choose/bg_a.png");
    item->setBg("content/choose/bg_b.png");
    std::vector<engine::Sprite*> backs;
    for (engine::Node* child : item->getChildren())
        if (child->getLocalZOrder() == -1) backs.push_back(dynamic_cast<engine::Sprite*>(child));
    ASSERT_EQ(backs.size(), 1u);
    // The key is searched for the file name, not compared whole, so a folder in front of it does
    // not matter.
    const std::string key = h().director()->getTextureCache()->getKeyForTexture(backs[0]->getTexture());
    EXPECT_NE(key.find("bg_b.png"), std::string::npos);
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 60)) << "the size stays the item's";
}

} // namespace
