/*
 * Registers observers on the shared NotificationCenter, posts to it and checks who was called.
 * Callbacks append a label to `heard`, so both order and number of calls can be compared. Posting
 * runs the callbacks before it returns, which is why a test can assert right after it. The center
 * outlives each fixture, so whatever a test registers has to be removed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/NotificationCenter.h"

namespace {
using engine::NotificationCenter;
using engine::Ref;

// Adds nothing to Ref; only the object's address matters, as target, sender or posted object.
struct Obj : Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The callbacks refer to `heard` and to locals of the test, so a registration left behind
        // would reach into a destroyed fixture on a later post.
        for (Ref* target : {static_cast<Ref*>(&a), static_cast<Ref*>(&b), static_cast<Ref*>(&c)})
            center->removeAllObservers(target);
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    Obj a, b, c, payload, otherSender;
    std::vector<std::string> heard;
};

// An observer is identified by target and name: the second "ping" for `a` is ignored, while b
// comes before a because it registered first. A post without observers does nothing.
TEST_F(NotificationCenterTest, ObserversHearTheirNameInRegistrationOrderWithThePostedObject)
{
    Ref* seen = nullptr;
    center->addObserver(&b, [&](Ref* o) { heard.push_back("b"); seen = o; }, "ping");
    center->addObserver(&a, [&](Ref*) { heard.push_back("a"); }, "ping");
    center->addObserver(&c, [&](Ref*) { heard.push_back("c-other"); }, "pong");
    center->addObserver(&a, [&](Ref*) { heard.push_back("a-again"); }, "ping"); // same pair: ignored
    center->postNotification("ping", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(seen, &payload);
    center->postNotification("nobody");
    EXPECT_EQ(heard.size(), 2u);
}

// With a sender filter, the post from `payload` is held back; the one from `otherSender` and the
// one without a sender get through, giving two calls.
TEST_F(NotificationCenterTest, SenderFilterLetsThroughItsSenderAndAnonymousPosts)
{
    Ref* seen = &payload;
    center->addObserver(&a, [&](Ref* o) { heard.push_back("a"); seen = o; }, "ping", &otherSender);
    center->postNotification("ping", &payload);
    EXPECT_TRUE(heard.empty());
    center->postNotification("ping", &otherSender);
    center->postNotification("ping");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(seen, &otherSender); // an anonymous post hands the observer its own sender
}

TEST_F(NotificationCenterTest, RemoveOneAndRemoveAllOfATarget)
{
    center->addObserver(&a, [&](Ref*) { heard.push_back("a1"); }, "one");
    center->addObserver(&a, [&](Ref*) { heard.push_back("a2"); }, "two");
    center->addObserver(&b, [&](Ref*) { heard.push_back("b1"); }, "one");
    center->removeObserver(&b, "one");
    center->removeObserver(&b, "never"); // unknown pair: nothing
    center->postNotification("one");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    // Returns how many registrations were removed: "one" and "two" the first time, none the
    // second.
    EXPECT_EQ(center->removeAllObservers(&a), 2);
    EXPECT_EQ(center->removeAllObservers(&a), 0);
    center->postNotification("one");
    center->postNotification("two");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NotificationCenterTest, ObserversAddedOrRemovedWhilePostingTakeEffectSafely)
{
    // a removes b and itself, and adds c; b must not be called, c only from the next post on.
    center->addObserver(&a, [&](Ref*) {
        heard.push_back("a");
        // b is registered behind a and its turn in this post is still to come, so the removal has
        // to be noticed by the post in progress.
        center->removeAllObservers(&b);
        center->removeObserver(&a, "ping");
        center->addObserver(&c, [&](Ref*) { heard.push_back("c"); }, "ping");
    }, "ping");
    center->addObserver(&b, [&](Ref*) { heard.push_back("b"); }, "ping");
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    // Only c is left now, so this post adds a single "c".
    center->postNotification("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ATargetDestroyedByItsOwnCallbackIsSafe)
{
    auto* dying = new Obj();
    center->addObserver(dying, [&, dying](Ref*) {
        // The registration goes first, because the release below gives up the reference from `new`
        // and may destroy the target while its callback is still running.
        center->removeAllObservers(dying);
        dying->release();
    }, "ping");
    center->addObserver(&a, [&](Ref*) { heard.push_back("a"); }, "ping");
    center->postNotification("ping");
    center->postNotification("ping");
    // One "a" per post: the observer behind the dying one is still reached the first time.
    EXPECT_EQ(heard.size(), 2u);
}
} // namespace
