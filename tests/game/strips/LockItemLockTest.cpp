/*
 * Checks when an item shows a lock picture over its own and that the lock changes neither its size
 * nor its touches. The tests call initWithName repeatedly on one item that is already in the
 * scene, so they also show that each call replaces what the last one built.
 */
#include <string>
#include <vector>

#include "StripFixture.h"
#include "Unit/LockItem.h"

using engine::Vec2;

namespace {

class LockItemLockTest : public StripFixture {
protected:
    void SetUp() override
    {
        StripFixture::SetUp();
        writePicture("content/dec/item.png", 100, 60);
        writePicture("content/dec/lock.png", 30, 30);
        item = LockItem::create();
        item->setPosition(400, 300);
        scene->addChild(item);
    }
    // The sprite children in front of the item picture.
    std::vector<engine::Sprite*> locks() const
    {
        std::vector<engine::Sprite*> found;
        // Locks are recognised by z-order 10 alone, so a change of that value in LockItem has to
        // be made here too.
        for (engine::Node* child : item->getChildren())
            if (child->getLocalZOrder() == 10) found.push_back(dynamic_cast<engine::Sprite*>(child));
        return found;
    }

    LockItem* item = nullptr;
};

TEST_F(LockItemLockTest, LockedShowsTheLockInFront)
{
    item->initWithName("content/dec/item.png", "content/dec/lock.png", true);
    ASSERT_EQ(locks().size(), 1u);
    EXPECT_NE(pictureOf(locks()[0]).find("lock.png"), std::string::npos);
    EXPECT_EQ(locks()[0]->getPosition(), Vec2::ZERO);
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 60)) << "the size stays the item's";

    // Touches still reach a locked item: the owner decides what a locked tap does.
    int taps = 0;
    item->m_itemTouchEndedCallback = [&taps](LockItem*) { ++taps; };
    // 40 right and 20 up is inside the 100 x 60 item but outside the 30 x 30 lock at its centre.
    h().tap(Vec2(440, 320));
    EXPECT_EQ(taps, 1);

    // A later call replaces the lock too.
    item->initWithName("content/dec/item.png", "content/dec/lock.png", false);
    EXPECT_TRUE(locks().empty());
}

TEST_F(LockItemLockTest, NoLockWithoutBothTheFlagAndThePicture)
{
    struct Case { std::string lock; bool locked; };
    for (const Case& c : {Case{"content/dec/lock.png", false}, Case{"", true}, Case{"content/dec/none.png", true}}) {
        item->initWithName("content/dec/item.png", c.lock, c.locked);
        EXPECT_TRUE(locks().empty()) << c.lock << " " << c.locked;
    }
    // Only the third case names this file, so one line means one report for its one attempt.
    EXPECT_EQ(h().countLogLines("missing asset: content/dec/none.png"), 1u);
    item->initWithName("content/dec/item.png");
    EXPECT_TRUE(locks().empty());
}

} // namespace
