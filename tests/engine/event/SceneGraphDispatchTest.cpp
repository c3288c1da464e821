// Scene-graph priority: touch order over the node tree, swallowing, lifecycle and removal during dispatch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Recorder.h"
#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/EventTouch.h"
#include "engine/event/InputQueue.h"
#include "engine/event/Touch.h"

namespace {
using namespace engine;
using Code = EventTouch::EventCode;
using Calls = std::vector<std::string>;

// A running tree under `root` whose nodes carry recording one-by-one listeners.
class SceneGraphDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = new EventDispatcher();
        // The RefPtr took its own reference on assignment, so this gives up the one from `new` and
        // leaves the fixture as owner.
        dispatcher->release();
        root = make("root");
        // Entered by hand, since no director runs this tree; listeners on nodes outside a running
        // tree get no touches.
        root->onEnter();
    }
    // The dispatcher goes last, because cleaning up the nodes takes their listeners out of it.
    void TearDown() override
    {
        root->onExit();
        root->cleanup();
        root = nullptr;
        AutoreleasePool::getInstance()->clear();
        dispatcher = nullptr;
    }

    // Gives the node the fixture's dispatcher before it joins a tree. The caller gets a plain
    // pointer, so a parent or a RefPtr has to hold the node once the autorelease pool is cleared.
    Node* make(const std::string& name)
    {
        Node* node = Node::create();
        node->setName(name);
        node->setEventDispatcher(dispatcher);
        return node;
    }
    Node* child(Node* parent, const std::string& name, int z = 0)
    {
        Node* node = make(name);
        parent->addChild(node, z);
        return node;
    }
    // Listener named after its node (plus `suffix`); claims when `claims`, swallowing when `swallow`.
    EventListenerTouchOneByOne* listen(Node* node, bool claims = false, bool swallow = false,
                                       const std::string& suffix = "")
    {
        auto* l = EventListenerTouchOneByOne::create();
        std::string name = node->getName() + suffix;
        l->setSwallowTouches(swallow);
        // `name` is captured by value because the local is gone when the handler runs.
        l->onTouchBegan = [this, name, claims, node](Touch*, Event* e) {
            EXPECT_EQ(e->getCurrentTarget(), node);
            calls.push_back(name);
            return claims;
        };
        // Moved and ended are recorded for listeners that don't claim as well, so a follow-up sent
        // to the wrong one would show in `calls`.
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Returns only the calls caused by this one event, since `calls` is emptied first. The same
    // `finger` is used each time, so a claim made on BEGAN still applies to a later MOVED or
    // ENDED.
    Calls touch(Code code)
    {
        calls.clear();
        EventTouch event(code, {&finger});
        dispatcher->dispatchEvent(&event);
        return calls;
    }

    RefPtr<EventDispatcher> dispatcher;
    RefPtr<Node> root;
    Touch finger;
    Calls calls;
};

TEST_F(SceneGraphDispatchTest, FrontMostFirstAcrossLayersWithFixedPrioritiesAround)
{
    //   root
    //   ├─ back (z 0): behind (z -1), a1, a2      draw: behind back a1 a2
    //   └─ front (z 1): b1 (z 2), b0 (z 2 again)  draw: front b1 b0
    Node* front = child(root, "front", 1);
    // Added after front but with a lower z, so z decides the draw order here and not the order of
    // adding.
    Node* back = child(root, "back", 0);
    Node* a1 = child(back, "a1");
    Node* behind = child(back, "behind", -1);
    Node* a2 = child(back, "a2");
    Node* b1 = child(front, "b1", 2);
    Node* b0 = child(front, "b0", 2);
    // Registered in a mixed order, so the expected result can't come from registration order by
    // accident.
    for (Node* n : {root.get(), behind, a2, back, b0, a1, front, b1}) listen(n);
    // Two listeners on one node run in the order they were registered: a2, then a2-second.
    listen(a2, false, false, "-second");
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event* e) {
            // A fixed-priority listener belongs to no node, so there is no current target.
            EXPECT_EQ(e->getCurrentTarget(), nullptr);
            calls.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(l, priority);
    };
    fixed("fixed+1", 1);
    fixed("fixed-1", -1);
    a1->setVisible(false); // invisible nodes still receive

    // Touch order is the draw order reversed, with negative fixed priorities before the whole tree
    // and positive ones after it. At equal z the later child is in front, so b0 comes before b1.
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"fixed-1", "b0", "b1", "front", "a2", "a2-second", "a1", "back", "behind",
                                         "root", "fixed+1"}));

    // The order follows reordering and global z without any notice to the dispatcher.
    back->setLocalZOrder(5);
    behind->setGlobalZOrder(1.0f);
    // With z 5, back and its children now come before front (z 1). Global z outranks the tree, so
    // `behind` leads all nodes although its local z of -1 puts it behind its own parent.
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"fixed-1", "behind", "a2", "a2-second", "a1", "back", "b0", "b1", "front",
                                         "root", "fixed+1"}));
}

// The siblings share one z, so the touch visits them from last added to first: top, owner,
// watcher, under. top lets it pass; owner claims and swallows it, so watcher and under never see
// it although they would claim. top heard BEGAN but didn't claim, so it gets no MOVED or ENDED.
TEST_F(SceneGraphDispatchTest, SwallowingStopsLaterListenersAndOnlyClaimersFollowTheTouch)
{
    Node* under = child(root, "under");
    Node* watcher = child(root, "watcher");
    Node* owner = child(root, "owner");
    Node* top = child(root, "top");
    listen(under, true);
    listen(watcher, true); // claims without swallowing
    listen(owner, true, true);
    listen(top); // does not claim
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"top", "owner"}));
    EXPECT_EQ(touch(Code::MOVED), (Calls{"owner:moved"}));
    EXPECT_EQ(touch(Code::ENDED), (Calls{"owner:ended"}));
    (void)watcher;
}

TEST_F(SceneGraphDispatchTest, NodesOffStageOrPausedReceiveNothing)
{
    Node* onStage = child(root, "onStage");
    Node* loose = make("loose"); // never added
    Node* moved = child(root, "moved");
    // Holds the node across both removals, when the tree has given up its reference.
    RefPtr<Node> keepMoved(moved);
    listen(onStage);
    listen(loose);
    listen(moved);
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"moved", "onStage"}));

    moved->removeFromParentAndCleanup(false); // off stage, listener kept but paused
    onStage->pause();
    EXPECT_EQ(touch(Code::BEGAN), Calls{});

    onStage->resume();
    // Adding the node again resumes its paused listener without a new registration.
    root->addChild(moved);
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"moved", "onStage"}));

    moved->removeFromParentAndCleanup(true); // cleaned up: listener gone for good
    // Being back in the tree doesn't restore a listener that cleanup removed.
    root->addChild(moved);
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"onStage"}));
}

TEST_F(SceneGraphDispatchTest, CleanupRemovesListenersOfTheWholeSubtree)
{
    Node* layer = child(root, "layer");
    Node* item = child(layer, "item");
    auto* layerListener = listen(layer);
    auto* itemListener = listen(item);
    // Keeps layer, and through it item, while they are outside the tree, so both can be added
    // again below.
    RefPtr<Node> keep(layer);
    layer->removeFromParentAndCleanup(true);
    EXPECT_FALSE(layerListener->isRegistered());
    EXPECT_FALSE(itemListener->isRegistered());

    root->addChild(layer);
    listen(layer);
    listen(item);
    // `true` extends the removal to the nodes below layer, so item's listener goes too although
    // only layer is named.
    dispatcher->removeEventListenersForTarget(layer, true);
    EXPECT_EQ(touch(Code::BEGAN), Calls{});
}

TEST_F(SceneGraphDispatchTest, ANodeRemovingItselfInItsHandlerSurvivesTheCall)
{
    Node* below = child(root, "below");
    Node* doomed = child(root, "doomed");
    Node* victim = child(doomed, "victim", -1); // drawn before doomed: after it in touch order
    listen(below);
    listen(victim);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event* e) {
        calls.push_back("doomed");
        // Cleanup covers the subtree, so victim loses its listener before its turn, while below is
        // still reached.
        doomed->removeFromParentAndCleanup(true); // the tree held the only reference
        // Reads both the event's target and the node after the removal, so "alive" is recorded
        // only if the dispatcher kept the node for the length of the call.
        calls.push_back(e->getCurrentTarget() == doomed && doomed->getParent() == nullptr ? "alive" : "?");
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, doomed);
    // Drops the pool's references, leaving the tree as the only owner of doomed; otherwise the
    // pool would keep the node alive and the check would prove nothing.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"doomed", "alive", "below"}));
    EXPECT_EQ(touch(Code::BEGAN), Calls{"below"});
}

TEST_F(SceneGraphDispatchTest, ListenersAddedOrRemovedInAHandlerCountFromTheNextEvent)
{
    Node* first = child(root, "first", 1);
    Node* second = child(root, "second", 0);
    listen(second);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("first");
        // The name check adds the node once only, as this handler runs again for the second event.
        // The new listener stands behind first in touch order but still waits for that second
        // event.
        if (root->getChildByName("late") == nullptr) listen(child(root, "late", -1));
        // Unlike an addition, a removal counts at once: second is next in order in this very event
        // and is not called.
        dispatcher->removeEventListenersForTarget(second);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, first);
    EXPECT_EQ(touch(Code::BEGAN), Calls{"first"});
    EXPECT_EQ(touch(Code::BEGAN), (Calls{"first", "late"}));
}

// Through the director: input pushed to its queue reaches the scene on top only; a covered scene is off stage.
TEST(SceneGraphDispatchDirector, OnlyTheSceneOnTopReceivesQueuedTouches)
{
    enginetest::DirectorReset reset;
    Director* director = Director::getInstance();
    Calls calls;
    // Builds a scene with one listening item. No dispatcher is set on the item, so the listener
    // goes to the one the node already has.
    auto sceneWithListener = [&](const std::string& name) {
        Scene* scene = Scene::create();
        Node* item = Node::create();
        scene->addChild(item);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&calls, name](Touch* t, Event*) {
            // Joins scene and x position, so a touch at x 10 that reaches scene A reads "A@10".
            calls.push_back(name + "@" + std::to_string(static_cast<int>(t->getLocation().x)));
            return false;
        };
        item->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, item);
        return scene;
    };
    director->runWithScene(sceneWithListener("A"));
    director->getInputQueue()->touchBegan(1, {10, 0}); // the scene enters earlier in the same frame
    director->mainLoop(1.0f / 60);
    director->pushScene(sceneWithListener("B"));
    // Each touch has its own id because none is ended; a second began for an id still down would
    // be dropped by the queue.
    director->getInputQueue()->touchBegan(2, {20, 0});
    director->mainLoop(1.0f / 60);
    // A is on top again and hears the third touch through its original listener.
    director->popScene();
    director->getInputQueue()->touchBegan(3, {30, 0});
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(calls, (Calls{"A@10", "B@20", "A@30"}));
}
} // namespace
