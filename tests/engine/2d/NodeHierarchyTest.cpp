// Node hierarchy: child order and drawing, colour and opacity cascade, lifecycle and removal.
#include <gtest/gtest.h>

#include "engine/2d/Recorder.h"
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramState.h"

namespace {
using namespace engine;
using enginetest::CallLog;
using enginetest::RecordingNode;

// Builds trees of nodes and calls visit or the lifecycle methods directly, without running frames.
// Recording nodes write to the shared log, which the tests compare with the expected order.
class NodeHierarchyTest : public ::testing::Test {
protected:
    // Reduces the log to the names of the drawn nodes, in drawing order: "a:draw" becomes "a", and
    // lifecycle entries are left out. The size test comes first so that the subtraction after it
    // cannot wrap below zero.
    std::vector<std::string> draws()
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ":draw") == 0) out.push_back(entry.substr(0, entry.size() - 5));
        return out;
    }
    // The recording nodes keep a pointer to this log and write to it for as long as they live.
    CallLog log;
    enginetest::DirectorReset reset; // last: torn down first, while the log still exists
};

// Children with a negative z are drawn before the parent, the others after it, and equal z keeps
// the order of arrival. That puts b and e first, then P, then a and c at 0, and d at 1 last.
TEST_F(NodeHierarchyTest, ChildrenDrawByLocalZThenArrivalNegativeBeforeTheParent)
{
    RecordingNode* parent = RecordingNode::create("P", &log);
    parent->addChild(RecordingNode::create("a", &log), 0);
    parent->addChild(RecordingNode::create("b", &log), -1);
    parent->addChild(RecordingNode::create("c", &log), 0);
    parent->addChild(RecordingNode::create("d", &log), 1);
    parent->addChild(RecordingNode::create("e", &log), -1);
    // The tree is visited by hand; the recorders note the draw, so no renderer is needed.
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(draws(), (std::vector<std::string>{"b", "e", "P", "a", "c", "d"}));
}

TEST_F(NodeHierarchyTest, ReorderMovesAChildBehindItsEqualsAndSameZKeepsTheOrder)
{
    RecordingNode* parent = RecordingNode::create("P", &log);
    RecordingNode* a = RecordingNode::create("a", &log);
    RecordingNode* b = RecordingNode::create("b", &log);
    RecordingNode* c = RecordingNode::create("c", &log);
    parent->addChild(a, 1);
    parent->addChild(b, 1);
    parent->addChild(c, 2);
    // Setting the z a node already has does not count as a new arrival, whereas reorderChild with
    // the same z does, as the second half shows.
    a->setLocalZOrder(1); // unchanged: stays first
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(draws(), (std::vector<std::string>{"P", "a", "b", "c"}));

    log.clear();
    parent->reorderChild(a, 1); // a new arrival among its equals
    // Moving c below zero places it before the parent, although it was added last.
    c->setLocalZOrder(-5);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(draws(), (std::vector<std::string>{"c", "P", "b", "a"}));
    EXPECT_EQ(c->getLocalZOrder(), -5);
}

// Hiding a node hides what is below it as well: under-h is visible itself but is not reached.
TEST_F(NodeHierarchyTest, InvisibleNodesAndTheirSubtreesAreNotDrawn)
{
    RecordingNode* parent = RecordingNode::create("P", &log);
    RecordingNode* hidden = RecordingNode::create("h", &log);
    hidden->addChild(RecordingNode::create("under-h", &log));
    parent->addChild(hidden);
    parent->addChild(RecordingNode::create("v", &log));
    hidden->setVisible(false);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(draws(), (std::vector<std::string>{"P", "v"}));
}

TEST_F(NodeHierarchyTest, LookupsByTagAndName)
{
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    Node* deep = Node::create();
    // The third argument selects the overload: a number is a tag, a string is a name.
    parent->addChild(tagged, 0, 7);
    parent->addChild(named, 0, "named");
    named->addChild(deep, 0, "deep");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("named"), named);
    // getChildByName stops at the direct children; findDescendantByName goes deeper.
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->findDescendantByName("deep"), deep);
    EXPECT_EQ(deep->getParent(), named);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    // The removed node can still be read because the autorelease pool has not been drained since
    // it was created.
    EXPECT_EQ(tagged->getParent(), nullptr);
}

// A child has to leave its parent before it can join another. The second addChild changes nothing,
// and the child stays where it was.
TEST_F(NodeHierarchyTest, AddingAChildThatHasAParentIsRefused)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

// A node's displayed value is its own value scaled by what its parent passes on, and a parent
// passes on only what it cascades. The node's own value is left untouched, so switching the
// cascade off brings it back.
TEST_F(NodeHierarchyTest, OpacityAndColourCascadeOnlyWhereAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128); // no cascade yet

    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own opacity is a full 255, so it shows exactly what the child displays.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    Node* late = Node::create();
    parent->addChild(late);
    // A child added after the cascade was switched on picks it up on joining, without another
    // setOpacity.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->removeChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 255); // off the cascading parent, its own opacity again

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    // Each channel is scaled on its own: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 0 * 255
    // / 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

// What a child sees when it joins or leaves a parent in each state.
TEST_F(NodeHierarchyTest, LifecycleCallsOnAddAndRemove)
{
    // The two flags say how far the parent's own entry has gone; onAdd lists the calls that the
    // child must get on joining, so that it catches up with the parent.
    struct Case {
        const char* what;
        bool parentRunning;
        bool parentTransitionDone;
        std::vector<std::string> onAdd;
    };
    const Case cases[] = {
        {"parent off stage", false, false, {}},
        {"parent entering", true, false, {"c:onEnter"}},
        {"parent on stage", true, true, {"c:onEnter", "c:onEnterTransitionDidFinish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent has no parent of its own, so this reference owns it for the length of the
        // case.
        RefPtr<Node> parent(Node::create());
        if (c.parentRunning) parent->onEnter();
        if (c.parentTransitionDone) parent->onEnterTransitionDidFinish();
        log.clear();
        RecordingNode* child = RecordingNode::create("c", &log);
        parent->addChild(child);
        EXPECT_EQ(log, c.onAdd);
        EXPECT_EQ(child->isRunning(), c.parentRunning);

        log.clear();
        // Removal without cleanup: a running child still gets its two exit calls, and it can be
        // added again afterwards.
        parent->removeChild(child, false);
        // Stays empty for a parent off stage, since a child that did not enter has nothing to
        // exit.
        std::vector<std::string> exit;
        if (c.parentRunning) exit = {"c:onExitTransitionDidStart", "c:onExit"};
        EXPECT_EQ(log, exit);

        log.clear();
        parent->addChild(child);
        // Drops the calls from adding the child again, so that only the removal is compared.
        log.clear();
        parent->removeChild(child, true);
        // The cleanup comes after the exit calls, and also for a child that was not running.
        exit.push_back("c:cleanup");
        EXPECT_EQ(log, exit);
        EXPECT_FALSE(child->isRunning());
        // Balances the onEnter made by hand above, so the parent is not destroyed while still
        // running.
        if (c.parentRunning) parent->onExit();
    }
}

// Each call made on the root has to reach all levels, and one phase passes through the whole tree
// before the next begins.
TEST_F(NodeHierarchyTest, EnterAndExitWalkTheWholeTree)
{
    RefPtr<RecordingNode> root(RecordingNode::create("r", &log));
    RecordingNode* a = RecordingNode::create("a", &log);
    root->addChild(a);
    a->addChild(RecordingNode::create("b", &log));
    root->onEnter();
    root->onEnterTransitionDidFinish();
    root->onExitTransitionDidStart();
    root->onExit();
    // Exiting does not clean up by itself; the cleanup is a separate call that walks the tree in
    // the same way.
    root->cleanup();
    // Each recorder logs before passing the call to its children.
    EXPECT_EQ(log, (std::vector<std::string>{"r:onEnter", "a:onEnter", "b:onEnter", "r:onEnterTransitionDidFinish",
                                             "a:onEnterTransitionDidFinish", "b:onEnterTransitionDidFinish",
                                             "r:onExitTransitionDidStart", "a:onExitTransitionDidStart",
                                             "b:onExitTransitionDidStart", "r:onExit", "a:onExit", "b:onExit",
                                             "r:cleanup", "a:cleanup", "b:cleanup"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(NodeHierarchyTest, RemoveAllChildrenDetachesEveryChild)
{
    RefPtr<Node> parent(Node::create());
    // The parent has entered but its transition has not finished; the children get both exit calls
    // on removal all the same.
    parent->onEnter();
    RecordingNode* a = RecordingNode::create("a", &log);
    RecordingNode* b = RecordingNode::create("b", &log);
    parent->addChild(a);
    parent->addChild(b);
    // Keeps both children alive after the parent lets go of them, so that their state can be read.
    RefPtr<Node> keepA(a), keepB(b);
    log.clear();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    // One child is taken through exit and cleanup completely before the next is touched.
    EXPECT_EQ(log, (std::vector<std::string>{"a:onExitTransitionDidStart", "a:onExit", "a:cleanup",
                                             "b:onExitTransitionDidStart", "b:onExit", "b:cleanup"}));
    parent->onExit();
}

TEST_F(NodeHierarchyTest, ChildrenLiveWithTheirParent)
{
    // Creating the director first keeps its objects out of the difference measured below.
    Director::getInstance(); // its services are not counted
    const long before = Ref::liveCount();
    {
        RefPtr<Node> parent(Node::create());
        Node* child = Node::create();
        parent->addChild(child);
        child->addChild(Node::create());
        // Drains the references held by the autorelease pool, so that the parent is held only by
        // the RefPtr and each child only by its parent.
        AutoreleasePool::getInstance()->clear();
        // The parent, its child and the grandchild. When the RefPtr goes out of scope the three
        // are released in a chain.
        EXPECT_EQ(Ref::liveCount(), before + 3);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeHierarchyTest, TheProgramStateIsHeldByTheNode)
{
    RefPtr<Node> node(Node::create());
    const long before = Ref::liveCount();
    // A new object starts with one reference, which belongs to the test until the release below.
    auto* state = new GLProgramState();
    node->setGLProgramState(state);
    state->release(); // the node's reference is the only one left
    EXPECT_EQ(node->getGLProgramState(), state);
    EXPECT_EQ(state->getReferenceCount(), 1u);
    // Setting null makes the node drop its reference. It was the last one, so the state is
    // destroyed and the count is back at the baseline.
    node->setGLProgramState(nullptr);
    EXPECT_EQ(Ref::liveCount(), before);
}

} // namespace
