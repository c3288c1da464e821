/*
 * Pushes touches and keys into an InputQueue, calls deliver with a real EventDispatcher and checks
 * what listeners on that dispatcher received. The fixture's touch listener copies each delivered
 * touch into `seen` in order of arrival, so a test pushes, delivers and then compares. Pushed
 * input waits until deliver, while the record of which fingers are down outlasts it. Input the
 * queue refuses is counted through the lines captured in `logged`.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/InputQueue.h"

namespace {
using namespace engine;
using Code = EventTouch::EventCode;

// Values are copied out during the callback, so checks made after deliver don't depend on the
// Touch still existing or being unchanged.
struct Seen {
    Code phase;
    int id;
    Vec2 location, previous, start;
};

// Records every touch the dispatcher hands to an all-at-once listener.
class InputQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Builds one handler per phase; `phase` is captured by value because the parameter is gone
        // by the time the handler runs.
        auto record = [this](Code phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                for (Touch* t : touches)
                    seen.push_back({phase, t->getId(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
            };
        };
        listener->onTouchesBegan = record(Code::BEGAN);
        listener->onTouchesMoved = record(Code::MOVED);
        listener->onTouchesEnded = record(Code::ENDED);
        listener->onTouchesCancelled = record(Code::CANCELLED);
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override
    {
        // Drops the creation reference to the dispatcher while the fixture's RefPtr still holds
        // it.
        AutoreleasePool::getInstance()->clear();
    }

    testing_support::LogCapture logged;
    std::vector<Seen> seen;
    // The RefPtr takes its own reference; the one from `new` is left to the autorelease pool.
    RefPtr<EventDispatcher> dispatcher{[] { auto* d = new EventDispatcher(); d->autorelease(); return d; }()};
    InputQueue queue;
};

// Gives four records: began, two moves that are not merged, and ended. `previous` is the location
// pushed just before, so the second move reports (15, 22), and a began reports its own location.
// The start (10, 20) survives the first deliver.
TEST_F(InputQueueTest, TouchesCarryPreviousAndStartLocationsAndAreDeliveredInPushOrder)
{
    queue.touchBegan(1, {10, 20});
    queue.touchMoved(1, {15, 22});
    queue.touchMoved(1, {30, 40});
    EXPECT_FALSE(queue.empty());
    EXPECT_TRUE(seen.empty()); // nothing before deliver
    queue.deliver(dispatcher);
    EXPECT_TRUE(queue.empty());
    queue.touchEnded(1, {31, 41});
    queue.deliver(dispatcher);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, Code::BEGAN);
    EXPECT_EQ(seen[0].previous, Vec2(10, 20));
    EXPECT_EQ(seen[2].phase, Code::MOVED);
    EXPECT_EQ(seen[2].location, Vec2(30, 40));
    EXPECT_EQ(seen[2].previous, Vec2(15, 22));
    EXPECT_EQ(seen[3].phase, Code::ENDED);
    EXPECT_EQ(seen[3].location, Vec2(31, 41));
    EXPECT_EQ(seen[3].start, Vec2(10, 20));
}

// Of six pushes only the first began and the first ended of finger 1 are delivered. The move of 7,
// the second began, the second ended and the cancel of 9 make the four log lines.
TEST_F(InputQueueTest, UnknownIdsAndDoubleBeginsAreDroppedWithALogLine)
{
    queue.touchMoved(7, {1, 1});
    queue.touchBegan(1, {0, 0});
    queue.touchBegan(1, {5, 5});
    queue.touchEnded(1, {2, 2});
    queue.touchEnded(1, {3, 3}); // already forgotten
    queue.touchCancelled(9, {0, 0});
    queue.deliver(dispatcher);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].previous, Vec2(0, 0)); // the second began changed nothing
    EXPECT_EQ(logged.lines().size(), 4u);
}

TEST_F(InputQueueTest, MultiTouchPhasesGoOutAsOneEventAndIdsCanBeReused)
{
    std::vector<std::size_t> eventSizes;
    auto* counter = EventListenerTouchAllAtOnce::create();
    // Only the began handler is set, so the cancelled event adds no entry to `eventSizes`.
    counter->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { eventSizes.push_back(t.size()); };
    dispatcher->addEventListenerWithFixedPriority(counter, 2);

    queue.pushTouches(Code::BEGAN, {{1, {0, 0}}, {2, {100, 0}}});
    queue.pushTouches(Code::CANCELLED, {{1, {0, 1}}, {2, {100, 1}}});
    // Accepted although nothing was delivered yet: the cancel already freed id 2 when it was
    // pushed. The total in `seen` is 2 + 2 + 1 = 5.
    queue.touchBegan(2, {50, 50});
    queue.deliver(dispatcher);
    EXPECT_EQ(eventSizes, (std::vector<std::size_t>{2, 1}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].start, Vec2(50, 50)); // a fresh touch for the reused id
}

TEST_F(InputQueueTest, KeysAndInputPushedFromOtherThreadsArriveInOrder)
{
    std::vector<std::pair<EventKeyboard::KeyCode, bool>> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back({k, true}); };
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back({k, false}); };
    dispatcher->addEventListenerWithFixedPriority(keyboard, 1);

    std::thread host([&] {
        queue.pushKey(EventKeyboard::KeyCode::KEY_BACK, true);
        queue.pushKey(EventKeyboard::KeyCode::KEY_BACK, false);
    });
    // Joining before deliver guarantees that both pushes are complete, and `keys` is touched by
    // the test thread only.
    host.join();
    queue.deliver(dispatcher);
    EXPECT_EQ(keys, (std::vector<std::pair<EventKeyboard::KeyCode, bool>>{
                        {EventKeyboard::KeyCode::KEY_BACK, true}, {EventKeyboard::KeyCode::KEY_BACK, false}}));
}

TEST_F(InputQueueTest, ClearDropsPendingInputAndForgetsFingersDown)
{
    queue.touchBegan(1, {0, 0});
    queue.deliver(dispatcher);
    queue.touchMoved(1, {5, 5});
    // Drops the queued move to (5, 5), so only the earlier began stays in `seen`; the later move
    // of finger 1 is refused and logs the single line.
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.deliver(dispatcher);
    queue.touchMoved(1, {6, 6}); // finger 1 was forgotten
    queue.deliver(dispatcher);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(logged.lines().size(), 1u);
}

TEST_F(InputQueueTest, ADisabledDispatcherGetsNothingButFingersAreStillTracked)
{
    dispatcher->setEnabled(false);
    queue.touchBegan(1, {0, 0});
    // Uses up the began without any listener hearing it; it is not kept for when the dispatcher is
    // enabled again. The queue still knows finger 1 at (0, 0), so the next move is accepted, with
    // that as its previous location.
    queue.deliver(dispatcher);
    dispatcher->setEnabled(true);
    queue.touchMoved(1, {4, 4});
    queue.deliver(dispatcher);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, Code::MOVED);
    EXPECT_EQ(seen[0].previous, Vec2(0, 0));
    EXPECT_TRUE(logged.lines().empty());
}
} // namespace
