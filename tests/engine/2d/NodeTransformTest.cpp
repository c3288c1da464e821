// Node transforms: position, anchor, scale, rotation, skew, 3D rotation, conversions and bounding boxes.
#include <gtest/gtest.h>

#include "engine/2d/Recorder.h"
#include "engine/2d/Node.h"
#include "engine/math/Mat4.h"

namespace {
using namespace engine;

// Checks how a node's settings become the matrix that maps its own points into its parent. Most
// tests start from the fixture's centred node, change one or more settings and compare a mapped
// point or box with a value worked out by hand. The later tests nest nodes to check that
// conversions up and down a chain agree, and visit a parent to check positions given as a fraction
// of its size. Comparisons through the two macros below allow this tolerance, since rotation and
// skew do not give exact floats.
constexpr float kEps = 1e-3f;

// Copies the argument first, so a conversion passed in runs once although both coordinates are
// checked. The do/while makes the macro a single statement that takes a semicolon.
#define EXPECT_VEC2_NEAR(actual, ex, ey)      \
    do {                                      \
        const Vec2 v_ = (actual);             \
        EXPECT_NEAR(v_.x, (ex), kEps);        \
        EXPECT_NEAR(v_.y, (ey), kEps);        \
    } while (0)

#define EXPECT_RECT_NEAR(actual, ex, ey, ew, eh) \
    do {                                         \
        const Rect r_ = (actual);                \
        EXPECT_NEAR(r_.origin.x, (ex), kEps);    \
        EXPECT_NEAR(r_.origin.y, (ey), kEps);    \
        EXPECT_NEAR(r_.size.width, (ew), kEps);  \
        EXPECT_NEAR(r_.size.height, (eh), kEps); \
    } while (0)

// Supplies the common starting node. With the anchor at half of 40 x 20, the anchor point is (20,
// 10) in node space, so the lower-left corner lands at (100 - 20, 50 - 10) = (80, 40); the
// expected numbers in the tests build on that.
class NodeTransformTest : public ::testing::Test {
protected:
    // A 40 x 20 node at (100, 50) with its anchor in the middle.
    Node* centred()
    {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(100, 50);
        return node;
    }
    // As a fixture member it resets the director before the test body runs and again when the
    // fixture is destroyed.
    enginetest::DirectorReset reset;
};

TEST_F(NodeTransformTest, DefaultsAreAnOriginAnchorAndNoSize)
{
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(node->getContentSize(), Size::ZERO);
    EXPECT_TRUE(node->getNodeToParentTransform().isIdentity());
}

struct PointCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*configure)(Node*);
    Vec2 local;
    Vec2 parent;
};

// Expected values come from taking the offset from the anchor, transforming it and adding the
// position. Scale 2 at (0, 0): offset (-20, -10) becomes (-40, -20), giving (60, 30). Rotation 90
// at (40, 20): offset (20, 10) turns clockwise to (10, -20), giving (110, 30).
TEST_F(NodeTransformTest, LocalPointsMapIntoTheParent)
{
    // Every case starts from the centred 40 x 20 node at (100, 50).
    const PointCase cases[] = {
        {"anchor at position", [](Node*) {}, {20, 10}, {100, 50}},
        {"lower-left corner", [](Node*) {}, {0, 0}, {80, 40}},
        {"scale pivots on the anchor", [](Node* n) { n->setScale(2.0f); }, {0, 0}, {60, 30}},
        {"scale x and y apart", [](Node* n) { n->setScale(3.0f, 0.5f); }, {40, 20}, {160, 55}},
        {"negative scale mirrors", [](Node* n) { n->setScaleX(-1.0f); }, {0, 0}, {120, 40}},
        {"rotation is clockwise", [](Node* n) { n->setRotation(90.0f); }, {40, 20}, {110, 30}},
        {"rotation -90 is counter-clockwise", [](Node* n) { n->setRotation(-90.0f); }, {40, 20}, {90, 70}},
        {"skew x shears along x by y", [](Node* n) { n->setSkewX(45.0f); }, {20, 20}, {110, 60}},
        {"skew y shears along y by x", [](Node* n) { n->setSkewY(45.0f); }, {40, 10}, {120, 70}},
        {"ignored anchor: position is the corner", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); },
         {0, 0}, {100, 50}},
        {"ignored anchor: scale pivots on the centre",
         [](Node* n) { n->setIgnoreAnchorPointForPosition(true); n->setScale(0.5f); }, {0, 0}, {110, 55}},
        {"3D rotation about y folds x into depth", [](Node* n) { n->setRotation3D(Vec3(0, 90, 0)); }, {40, 10},
         {100, 50}},
        {"3D rotation about x flips y", [](Node* n) { n->setRotation3D(Vec3(180, 0, 0)); }, {20, 20},
         {100, 40}},
        {"additional transform applies in node space",
         [](Node* n) { n->setAdditionalTransform(AffineTransform{1, 0, 0, 1, 5, 0}); }, {0, 0}, {85, 40}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh node for each case keeps one case's settings out of the next.
        Node* node = centred();
        c.configure(node);
        EXPECT_VEC2_NEAR(node->getNodeToParentTransform().transformPoint(c.local), c.parent.x, c.parent.y);
    }
}

TEST_F(NodeTransformTest, PositionZAndScaleZReachTheMatrix)
{
    Node* node = Node::create();
    node->setPositionZ(7.0f);
    node->setScaleZ(2.0f);
    // Scale applies before translation: 1 * 2 + 7 = 9. The other order would give 16.
    const Vec3 p = node->getNodeToParentTransform().transformPoint(Vec3(1, 1, 1));
    EXPECT_NEAR(p.z, 9.0f, kEps);
}

TEST_F(NodeTransformTest, SettersRefreshTheCachedTransform)
{
    Node* node = centred();
    // Converting between setters makes the node use its transform each time, so a setter that left
    // an old matrix in place would show up in the next expectation.
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(Vec2::ZERO), 80, 40);
    node->setPosition(0, 0);
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(Vec2::ZERO), -20, -10);
    node->setContentSize(Size(10, 10)); // the anchor in points follows the size
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(Vec2::ZERO), -5, -5);
    node->setAnchorPoint(Vec2::ZERO);
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(Vec2::ZERO), 0, 0);
}

TEST_F(NodeTransformTest, ConversionsRoundTripThroughNestedTransforms)
{
    Node* root = Node::create();
    root->setPosition(30, -20);
    // The chain mixes rotation, uneven scale and skew so that multiplying the matrices in the
    // wrong order changes the result. No scale is zero, so each matrix can be inverted for the way
    // back.
    root->setScale(1.5f);
    root->setRotation(30.0f);
    Node* middle = centred();
    middle->setRotation(-70.0f);
    middle->setScale(0.5f, 2.0f);
    middle->setSkewX(10.0f);
    root->addChild(middle);
    Node* leaf = centred();
    leaf->setRotation(200.0f);
    middle->addChild(leaf);

    // The second and third points lie outside the 40 x 20 leaf: conversions are not limited to the
    // content area.
    for (const Vec2& p : {Vec2(0, 0), Vec2(13.5f, -7.25f), Vec2(400, 300)}) {
        const Vec2 world = leaf->convertToWorldSpace(p);
        EXPECT_VEC2_NEAR(leaf->convertToNodeSpace(world), p.x, p.y);
        const Vec2 worldAR = leaf->convertToWorldSpaceAR(p);
        EXPECT_VEC2_NEAR(leaf->convertToNodeSpaceAR(worldAR), p.x, p.y);
    }
    // The world transform is the chain of parent transforms.
    const Vec2 viaChain = root->getNodeToParentTransform().transformPoint(
        middle->getNodeToParentTransform().transformPoint(leaf->getNodeToParentTransform().transformPoint(Vec2(3, 4))));
    EXPECT_VEC2_NEAR(leaf->convertToWorldSpace(Vec2(3, 4)), viaChain.x, viaChain.y);
    // Up to an ancestor only.
    const Vec2 inRoot = leaf->getNodeToParentTransform(root).transformPoint(Vec2(3, 4));
    // The root's own transform is left out, because the result is wanted in the root's space and
    // not in the world.
    const Vec2 expected = middle->getNodeToParentTransform().transformPoint(
        leaf->getNodeToParentTransform().transformPoint(Vec2(3, 4)));
    EXPECT_VEC2_NEAR(inRoot, expected.x, expected.y);
    // The affine forms agree with the matrices.
    EXPECT_VEC2_NEAR(leaf->getNodeToWorldAffineTransform().apply(Vec2(3, 4)), viaChain.x, viaChain.y);
    // Feeds the world point back through the inverse, which must return the local point it came
    // from.
    EXPECT_VEC2_NEAR(leaf->getWorldToNodeAffineTransform().apply(viaChain), 3, 4);
}

TEST_F(NodeTransformTest, ArConversionsAreRelativeToTheAnchor)
{
    Node* node = centred();
    // The anchor sits exactly at the node's position, so that world point is the origin here;
    // measured from the corner it would be (20, 10).
    EXPECT_VEC2_NEAR(node->convertToNodeSpaceAR(Vec2(100, 50)), 0, 0);
    EXPECT_VEC2_NEAR(node->convertToWorldSpaceAR(Vec2(0, 0)), 100, 50);
}

TEST_F(NodeTransformTest, BoundingBoxIsTheAxisAlignedBoxInTheParent)
{
    Node* node = centred();
    EXPECT_RECT_NEAR(node->getBoundingBox(), 80, 40, 40, 20);
    node->setScale(2.0f);
    EXPECT_RECT_NEAR(node->getBoundingBox(), 60, 30, 80, 40);
    node->setScale(1.0f);
    node->setRotation(90.0f);
    // A quarter turn swaps width and height around the fixed centre (100, 50), so the origin is
    // (100 - 10, 50 - 20).
    EXPECT_RECT_NEAR(node->getBoundingBox(), 90, 30, 20, 40);
    node->setRotation(45.0f);
    // About 21.21, so the box runs from about (78.79, 28.79) and is about 42.43 wide and high.
    const float half = (40.0f + 20.0f) * 0.5f * 0.70710678f; // half of (w + h) / sqrt 2
    EXPECT_RECT_NEAR(node->getBoundingBox(), 100 - half, 50 - half, 2 * half, 2 * half);
    // The parent's own transform plays no part.
    Node* parent = Node::create();
    parent->setPosition(1000, 1000);
    parent->setScale(3.0f);
    parent->addChild(node);
    EXPECT_RECT_NEAR(node->getBoundingBox(), 100 - half, 50 - half, 2 * half, 2 * half);
}

TEST_F(NodeTransformTest, NormalizedPositionFollowsTheParentSizeAtVisit)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    parent->addChild(child);
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    // The visit turns the fraction into a position: 200 * 0.5 = 100 and 100 * 0.25 = 25. These
    // fractions are exact in binary, so the test can compare with EXPECT_EQ.
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 100));
    // Resizing the parent takes effect on the child by the next visit, where x becomes 400 * 0.5 =
    // 200.
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(child->getPosition(), Vec2(200, 25));
    child->setPosition(1, 2); // a plain position ends it
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(child->getPosition(), Vec2(1, 2));
}

} // namespace
