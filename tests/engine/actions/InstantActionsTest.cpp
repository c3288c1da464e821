/*
 * Checks actions without duration: they change nothing when they are run, take effect in the next
 * update and are then gone from the manager. Visibility, placing, flipping and removal are tested
 * on a node that records its flips, followed by removal without cleanup, flipping an unsuitable
 * node and a callback that receives its target.
 */
#include <string>
#include <vector>

#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

// Adds the Flippable interface to a plain node and only stores the two flags, so a test can read
// what the flip actions set without needing a real sprite.
class FlippableNode : public Node, public Flippable {
public:
    static FlippableNode* create() { return createWithInit<FlippableNode>(); }
    void setFlippedX(bool flipped) override { _x = flipped; }
    void setFlippedY(bool flipped) override { _y = flipped; }
    bool isFlippedX() const override { return _x; }
    bool isFlippedY() const override { return _y; }

private:
    bool _x = false, _y = false;
};

} // namespace

class InstantActions : public ActionTest {};

TEST_F(InstantActions, EachRunsItsEffectOnTheFirstUpdateOnly)
{
    // This reference keeps the sprite alive after RemoveSelf takes it from its parent, so it can
    // still be inspected.
    RefPtr<FlippableNode> sprite(FlippableNode::create());
    sprite->setActionManager(manager.get());
    RefPtr<Node> parent = makeNode();
    parent->addChild(sprite.get());

    run(Hide::create(), sprite.get());
    run(Place::create({7, 8}), sprite.get());
    run(FlipX::create(true), sprite.get());
    run(FlipY::create(true), sprite.get());
    run(ToggleVisibility::create(), node.get());
    // Still the old state: five actions are registered, but no update has happened.
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(node->isVisible());

    frames(1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 8));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);

    run(Show::create(), sprite.get());
    // The reverse of flipping to true is flipping to false, which undoes the state left by the
    // first round.
    run(FlipX::create(true)->reverse(), sprite.get());
    run(RemoveSelf::create(), sprite.get());
    frames(1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(InstantActions, RemoveSelfWithoutCleanupKeepsTheOtherActionsOfTheTarget)
{
    RefPtr<Node> parent = makeNode();
    RefPtr<Node> child = makeNode();
    parent->addChild(child.get());
    run(MoveBy::create(1, {60, 0}), child.get());
    run(RemoveSelf::create(false), child.get());
    frames(1);
    EXPECT_EQ(child->getParent(), nullptr);
    // Only the move is left: RemoveSelf finished in its one update, and without cleanup the 1 s
    // move survives losing the parent.
    EXPECT_EQ(running(child.get()), 1u);
    run(RemoveSelf::create(true), parent.get()); // no parent: nothing happens
    frames(1);
    EXPECT_EQ(running(parent.get()), 0u);
}

TEST_F(InstantActions, FlippingANodeThatCannotFlipOnlyLogs)
{
    // Must exist before the action runs, or the message would be missed.
    testing_support::LogCapture log;
    run(FlipX::create(true));
    frames(1);
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("FlipX"), std::string::npos);
}

TEST_F(InstantActions, CallFuncNPassesTheTarget)
{
    // Starts as null, so a callback that never ran fails the comparison below.
    Node* seen = nullptr;
    run(CallFuncN::create([&](Node* target) { seen = target; }));
    frames(1);
    EXPECT_EQ(seen, node.get());
}
