/*
 * Starts, finds, stops, pauses and clears actions through the node and through the action manager.
 * The moves mostly cover 60 units in 1 s, so a move advances by 1 per frame and the position shows
 * how many frames it really ran. Two tests stop actions while the manager is in the middle of its
 * own work, from a callback and from a destructor.
 */
#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actions_test::ActionTest;

class RunningActions : public ActionTest {
protected:
    // The node is on no running scene, so its target is resumed by hand or its actions would stand
    // still.
    void SetUp() override { manager->resumeTarget(node.get()); }
    Action* tagged(int tag)
    {
        Action* action = MoveBy::create(1, {60, 0});
        action->setTag(tag);
        return action;
    }
};

TEST_F(RunningActions, NodesStopOneActionByTagOrAll)
{
    Action* first = node->runAction(tagged(1));
    manager->resumeTarget(node.get()); // not on a running scene
    node->runAction(tagged(2));
    node->runAction(tagged(2));
    node->runAction(tagged(3));
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(node->getActionByTag(1), first);

    // Two actions carry tag 2 and this stops just one of them, taking the count from 4 to 3.
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopAction(first);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    // One action of tag 2 and one of tag 3 are left; 30 frames give 30 units from each.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3) << "two moves of 60 ran half way";
    node->stopAllActionsByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(RunningActions, AnActionCanStopItsSiblingsAndItselfFromACallback)
{
    // The callback fires while the manager is stepping this very sequence, so the running action
    // is removed along with its sibling during the update.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { node->stopAllActions(); }),
                                     nullptr));
    manager->resumeTarget(node.get());
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const float x = node->getPositionX();
    frames(30);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(RunningActions, APausedTargetHoldsItsActions)
{
    run(MoveBy::create(1, {60, 0}));
    frames(15);
    manager->pauseTarget(node.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    manager->resumeTarget(node.get());
    // 15 frames before the pause and 45 after it make up the full 60; the 30 paused ones don't
    // count.
    frames(45);
    EXPECT_EQ(node->getPositionX(), 60);
}

namespace {
// A node whose destructor stops another node's actions, as owners of helper nodes do.
class Owner : public Node {
public:
    static Owner* create() { return createWithInit<Owner>(); }
    // Runs inside whatever call drops the last reference, so it can re-enter the manager.
    ~Owner() override { if (other) other->stopAllActions(); }
    RefPtr<Node> other;
};
} // namespace

TEST_F(RunningActions, RemovingEverythingCopesWithTargetsThatStopOthersWhenFreed)
{
    Owner* owner = Owner::create();
    owner->setActionManager(manager.get());
    owner->other = makeNode();
    run(MoveBy::create(1, {1, 0}), owner);
    run(MoveBy::create(1, {1, 0}), owner->other.get());
    engine::AutoreleasePool::getInstance()->clear(); // the manager holds the owner's only reference
    // Removing the owner's action frees the owner, whose destructor asks the same manager to drop
    // the actions of `other` while this removal is still going on.
    manager->removeAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}
