// Dispatch with fixed priorities, keyboard and custom events: everything that needs no scene graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"

namespace {
using namespace engine;
using Code = EventTouch::EventCode;
using Key = EventKeyboard::KeyCode;

// Drives a stand-alone dispatcher with events built by hand. Listeners append to the shared call
// list, and tests compare that list to check who was called and in what order.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = new EventDispatcher();
        // The new object starts with one reference and the RefPtr adds its own. Releasing the
        // first leaves the RefPtr as sole owner.
        dispatcher->release();
    }
    void TearDown() override
    {
        // The dispatcher goes first and gives up its references to the listeners. Clearing the
        // pool then frees those the test created.
        dispatcher = nullptr;
        AutoreleasePool::getInstance()->clear();
    }

    // A one-by-one listener recording "<name>:<phase>" that claims when `claims` says so.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claims, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the listener outlives this call. The return
        // value is the claim that decides whether later phases reach the listener.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) { calls.push_back(name + ":began"); return claims; };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
        return l;
    }
    void touch(Code code, Touch* t)
    {
        // The event lives only for this dispatch, while the touch is passed by pointer and keeps
        // its identity from one phase to the next.
        EventTouch event(code, {t});
        dispatcher->dispatchEvent(&event);
    }
    void key(Key code, bool pressed)
    {
        EventKeyboard event(code, pressed);
        dispatcher->dispatchEvent(&event);
    }

    RefPtr<EventDispatcher> dispatcher;
    // Captures from the start of the fixture, so the line counts in the tests cover everything
    // logged so far.
    testing_support::LogCapture logged;
    std::vector<std::string> calls;
    // Members, so they outlive the claims the dispatcher keeps on them until TearDown.
    Touch finger;
    Touch second;
};

TEST_F(EventDispatcherTest, FixedPrioritiesAscendWithEqualOnesInOrderAddedAndZeroIsRefused)
{
    // The listeners are added out of order on purpose, with two of them at priority 5 to test
    // ties.
    for (auto [name, priority] : std::vector<std::pair<std::string, int>>{{"p5", 5}, {"m3", -3}, {"p1", 1}, {"p5b", 5}, {"zero", 0}})
        dispatcher->addEventListenerWithFixedPriority(touchListener(name, false, false), priority);
    EXPECT_EQ(logged.lines().size(), 1u); // priority 0
    touch(Code::BEGAN, &finger);
    // Lower numbers come first: -3, 1, then the two 5s in the order they were added. Nobody claims
    // the touch, so it reaches all four.
    EXPECT_EQ(calls, (std::vector<std::string>{"m3:began", "p1:began", "p5:began", "p5b:began"}));
}

TEST_F(EventDispatcherTest, SetPriorityReordersAndRefusesZero)
{
    auto* a = touchListener("a", false, false);
    auto* b = touchListener("b", false, false);
    dispatcher->addEventListenerWithFixedPriority(a, 1);
    dispatcher->addEventListenerWithFixedPriority(b, 2);
    // Moving a from 1 to 3 puts it behind b at 2.
    dispatcher->setPriority(a, 3);
    // Zero is refused here as it is on adding, and b keeps its priority of 2.
    dispatcher->setPriority(b, 0);
    EXPECT_EQ(b->getFixedPriority(), 2);
    touch(Code::BEGAN, &finger);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:began", "a:began"}));
}

TEST_F(EventDispatcherTest, RegistrationErrorsAreLoggedAndRefused)
{
    // A one-by-one listener needs onTouchBegan, since that is where a touch is claimed. With only
    // an ended handler it is not registered.
    auto* noBegan = EventListenerTouchOneByOne::create();
    noBegan->onTouchEnded = [](Touch*, Event*) {};
    dispatcher->addEventListenerWithFixedPriority(noBegan, 1);
    EXPECT_FALSE(noBegan->isRegistered());
    auto* twice = touchListener("t", true, false);
    dispatcher->addEventListenerWithFixedPriority(twice, 1);
    dispatcher->addEventListenerWithFixedPriority(twice, 2);
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener("n", true, false), nullptr);
    // One line each for the missing began handler, the second registration, the null listener and
    // the null node.
    EXPECT_EQ(logged.lines().size(), 4u);
    // The refused second registration must not overwrite the first priority.
    EXPECT_EQ(twice->getFixedPriority(), 1);
    EXPECT_EQ(dispatcher->addCustomEventListener("x", nullptr), nullptr);
}

TEST_F(EventDispatcherTest, OnlyClaimersGetTheRestOfATouchAndASwallowedClaimStopsIt)
{
    // The watcher is set to swallow but does not claim. Swallowing works only together with a
    // claim, so the touch goes on to the others.
    dispatcher->addEventListenerWithFixedPriority(touchListener("watcher", false, true), -1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("shared", true, false), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("owner", true, true), 2);
    dispatcher->addEventListenerWithFixedPriority(touchListener("below", true, true), 3);
    touch(Code::BEGAN, &finger);
    touch(Code::MOVED, &finger);
    touch(Code::ENDED, &finger);
    touch(Code::MOVED, &finger); // ended: nobody holds the touch any more
    // The owner at priority 2 claims and swallows, so the listener at 3 never hears of the touch.
    // The shared listener claimed without swallowing, so it and the owner both get the moved and
    // ended phases.
    EXPECT_EQ(calls, (std::vector<std::string>{"watcher:began", "shared:began", "owner:began", "shared:moved",
                                               "owner:moved", "shared:ended", "owner:ended"}));
}

TEST_F(EventDispatcherTest, SwallowingChangedMidTouchTakesEffectAtTheNextPhase)
{
    auto* top = touchListener("top", true, false);
    dispatcher->addEventListenerWithFixedPriority(top, 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("low", true, false), 2);
    touch(Code::BEGAN, &finger);
    // Both listeners hold a claim by now. The setting is read afresh in each phase, so top takes
    // the move for itself.
    top->setSwallowTouches(true);
    EXPECT_TRUE(top->isSwallowTouches());
    touch(Code::MOVED, &finger);
    top->setSwallowTouches(false);
    touch(Code::CANCELLED, &finger);
    // The low listener missed the move but kept its claim, so the cancel reaches it once top stops
    // swallowing.
    EXPECT_EQ(calls, (std::vector<std::string>{"top:began", "low:began", "top:moved", "top:cancelled",
                                               "low:cancelled"}));
}

TEST_F(EventDispatcherTest, AllAtOnceGetsBothFingersAfterOneByOneAndOnlyUnswallowedOnes)
{
    std::vector<std::vector<Touch*>> batches;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { calls.push_back("all"); batches.push_back(t); };
    // A copy of the same handler, so both phases append to the same two lists.
    all->onTouchesMoved = all->onTouchesBegan;
    dispatcher->addEventListenerWithFixedPriority(all, -5); // all-at-once comes after one-by-one regardless
    // Claims and swallows only the second finger.
    auto* picky = EventListenerTouchOneByOne::create();
    picky->setSwallowTouches(true);
    picky->onTouchBegan = [&](Touch* t, Event*) { calls.push_back("picky"); return t == &second; };
    dispatcher->addEventListenerWithFixedPriority(picky, 1);

    EventTouch began(Code::BEGAN, {&finger, &second});
    dispatcher->dispatchEvent(&began);
    EventTouch moved(Code::MOVED, {&finger, &second});
    dispatcher->dispatchEvent(&moved);
    // Picky is asked once per finger at the start. It has no moved handler and records nothing
    // then, while the batch listener runs once per event.
    EXPECT_EQ(calls, (std::vector<std::string>{"picky", "picky", "all", "all"}));
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], std::vector<Touch*>{&finger});
    // The claim on the second finger still swallows it in the moved phase, even though picky has
    // no handler for that phase.
    EXPECT_EQ(batches[1], std::vector<Touch*>{&finger});

    // Without the swallower both fingers arrive together.
    dispatcher->removeEventListener(picky);
    // The same event is sent again. Its touch list must still hold both fingers, so the earlier
    // filtering cannot have altered it.
    dispatcher->dispatchEvent(&moved);
    EXPECT_EQ(batches.back(), (std::vector<Touch*>{&finger, &second}));
}

TEST_F(EventDispatcherTest, RemovalAndAdditionDuringDispatchTakeEffectAfterIt)
{
    auto* later = touchListener("later", true, false);
    // Held by a RefPtr because it is not registered yet and would otherwise die with the pool
    // clear below.
    RefPtr<EventListenerTouchOneByOne> added(touchListener("added", true, false));
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("first:began");
        // The later listener has claimed nothing and its turn has not come yet. Once removed it is
        // not called, even in this dispatch.
        dispatcher->removeEventListener(later);
        // Priority 2 comes after the running listener, yet the new one has to wait for the next
        // dispatch.
        dispatcher->addEventListenerWithFixedPriority(added, 2);
        return true;
    };
    // Removes itself while the dispatcher holds the only other reference: it stays alive until it returns.
    first->onTouchMoved = [&](Touch*, Event*) {
        calls.push_back("first:moved");
        dispatcher->removeEventListener(first);
        calls.push_back(first->isRegistered() ? "still" : "gone");
    };
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(later, 3);
    // Takes away the pool's references, which leaves the dispatcher as the only owner of first and
    // later.
    AutoreleasePool::getInstance()->clear();
    touch(Code::BEGAN, &finger);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:began"}));
    calls.clear();
    touch(Code::MOVED, &finger);
    touch(Code::BEGAN, &second);
    // The added listener never claimed the first finger, so the move skips it. The second finger's
    // start is the first event it sees.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:moved", "gone", "added:began"}));
}

TEST_F(EventDispatcherTest, AHandlerMayReplaceItsOwnCallback)
{
    auto* l = EventListenerTouchOneByOne::create();
    int value = 41;
    // The vector gives the closure heap memory that is read after the callback has been cleared.
    // This works only if the dispatcher keeps the running closure alive until it returns.
    l->onTouchBegan = [&, l, big = std::vector<int>(64, 1)](Touch*, Event*) {
        l->onTouchBegan = nullptr; // destroys the stored closure while it runs
        value += big[63];
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    touch(Code::BEGAN, &finger);
    touch(Code::BEGAN, &finger);
    // The first touch adds 1 to 41. On the second the callback is null and must be skipped,
    // otherwise the result would differ.
    EXPECT_EQ(value, 42);
}

TEST_F(EventDispatcherTest, KeyboardListenersGetPressAndReleaseOfTheBackKey)
{
    // Pins the numeric code and the shared value of escape and back, which must stay distinct from
    // backspace.
    EXPECT_EQ(static_cast<int>(Key::KEY_BACK), 6);
    EXPECT_EQ(Key::KEY_ESCAPE, Key::KEY_BACK);
    EXPECT_NE(Key::KEY_BACKSPACE, Key::KEY_BACK);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](Key k, Event*) { calls.push_back("pressed " + std::to_string(static_cast<int>(k))); };
    keys->onKeyReleased = [&](Key k, Event* e) {
        calls.push_back("released " + std::to_string(static_cast<int>(k)));
        EXPECT_EQ(static_cast<EventKeyboard*>(e)->getKeyCode(), k);
    };
    // Has no press handler, so the press must pass it by without a call through an empty function.
    auto* releaseOnly = EventListenerKeyboard::create();
    releaseOnly->onKeyReleased = [&](Key, Event*) { calls.push_back("second"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(releaseOnly, 2);
    key(Key::KEY_BACK, true);
    key(Key::KEY_BACK, false);
    // Key events are not claimed, so both listeners get the release, in priority order.
    EXPECT_EQ(calls, (std::vector<std::string>{"pressed 6", "released 6", "second"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch)
{
    auto* stopper = EventListenerKeyboard::create();
    stopper->onKeyReleased = [&](Key, Event* e) { calls.push_back("stopper"); e->stopPropagation(); };
    auto* after = EventListenerKeyboard::create();
    after->onKeyReleased = [&](Key, Event*) { calls.push_back("after"); };
    // The stopper needs the lower priority, because stopping affects only the listeners that come
    // after it.
    dispatcher->addEventListenerWithFixedPriority(stopper, -1);
    dispatcher->addEventListenerWithFixedPriority(after, 1);
    key(Key::KEY_BACK, false);
    EXPECT_EQ(calls, std::vector<std::string>{"stopper"});
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameWithUserData)
{
    int payload = 7;
    void* received = nullptr;
    auto* listener = dispatcher->addCustomEventListener("bake", [&](EventCustom* e) {
        calls.push_back(e->getEventName());
        received = e->getUserData();
    });
    ASSERT_NE(listener, nullptr);
    // The shortcut registers at priority 1, so the explicit listener at -1 runs before it although
    // it was added later.
    EXPECT_EQ(listener->getFixedPriority(), 1);
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { calls.push_back("other"); });
    auto* explicitOne = EventListenerCustom::create("bake", [&](EventCustom*) { calls.push_back("bake-early"); });
    dispatcher->addEventListenerWithFixedPriority(explicitOne, -1);
    dispatcher->dispatchCustomEvent("bake", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"bake-early", "bake"}));
    // The user data arrives as the very pointer passed in, so the sender has to keep the payload
    // alive during the dispatch.
    EXPECT_EQ(received, &payload);

    // Removes both listeners of this name, whichever way they were added, and leaves the other
    // name alone.
    dispatcher->removeCustomEventListeners("bake");
    dispatcher->dispatchCustomEvent("bake");
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(calls.back(), "other");
    // Two calls from the first dispatch and one from "other"; the second "bake" reached nobody.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventDispatcherTest, DisabledListenersAndADisabledDispatcherReceiveNothing)
{
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](Key, Event*) { calls.push_back("key"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addCustomEventListener("c", [&](EventCustom*) { calls.push_back("custom"); });
    // Switching off the dispatcher drops events but keeps the registrations, so listeners work
    // again once it is switched on.
    dispatcher->setEnabled(false);
    EXPECT_FALSE(dispatcher->isEnabled());
    key(Key::KEY_BACK, false);
    dispatcher->dispatchCustomEvent("c");
    EXPECT_TRUE(calls.empty());
    dispatcher->setEnabled(true);
    // This flag silences a single listener, which is why only the custom event gets through below.
    keys->setEnabled(false);
    key(Key::KEY_BACK, false);
    dispatcher->dispatchCustomEvent("c");
    EXPECT_EQ(calls, std::vector<std::string>{"custom"});
}

TEST_F(EventDispatcherTest, RemovingByTypeAndAllAndCloning)
{
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](Key, Event*) { calls.push_back("key"); };
    auto* t = touchListener("t", true, true);
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(t, 1);
    dispatcher->addCustomEventListener("c", [&](EventCustom*) { calls.push_back("custom"); });

    // Takes out the keyboard listener only; the touch and custom ones stay until
    // removeAllEventListeners.
    dispatcher->removeEventListenersForType(EventListener::Type::KEYBOARD);
    EXPECT_FALSE(keys->isRegistered());
    key(Key::KEY_BACK, false);
    EXPECT_TRUE(calls.empty());

    // A clone takes over the callbacks and the swallow setting but not the registration, so it has
    // to be added on its own.
    auto* copy = static_cast<EventListenerTouchOneByOne*>(t->clone());
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    dispatcher->removeAllEventListeners();
    EXPECT_FALSE(t->isRegistered());
    dispatcher->dispatchCustomEvent("c");
    touch(Code::BEGAN, &finger);
    EXPECT_TRUE(calls.empty());

    // A removed listener and its clone can be registered again.
    dispatcher->addEventListenerWithFixedPriority(t, 1);
    dispatcher->addEventListenerWithFixedPriority(copy, 2);
    touch(Code::BEGAN, &finger);
    // The clone shares the name "t" and would record the same text. A single entry therefore shows
    // that the original at priority 1 swallowed the touch first.
    EXPECT_EQ(calls, std::vector<std::string>{"t:began"}); // t swallows
}
} // namespace
