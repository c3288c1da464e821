/*
 * Checks rectangles, matrices, affine transforms and geometry text against known values. Results
 * that pass through a rotation are compared with a tolerance, the others directly.
 */
#include <gtest/gtest.h>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

using namespace engine;

// The rectangle spans x 10 to 40 and y 20 to 60 with both ends included, so sharing just the
// corner (40, 60) counts as intersecting.
TEST(Rect, ContainsItsEdges)
{
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_FALSE(r.containsPoint({9.99f, 30}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));
}

TEST(Mat4, InverseUndoesATransform)
{
    Mat4 m = Mat4::translation(5, -3, 2) * Mat4::rotationZ(0.7f) * Mat4::scaling(2, -0.5f, 1);
    Vec3 p(3, 4, 0);
    Vec3 back = m.getInversed().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // A zero scale flattens x, so no inverse exists and the call reports false.
    Mat4 singular = Mat4::scaling(0, 1, 1);
    Mat4 out;
    EXPECT_FALSE(singular.inverse(&out));
}

TEST(AffineTransform, MatchesMat4)
{
    AffineTransform t = AffineTransform::IDENTITY.translate(10, 5).rotate(0.3f).scale(2, 3);
    Mat4 m = Mat4::fromAffine(t);
    Vec2 a = t.apply({1, 2});
    Vec2 b = m.transformPoint(Vec2(1, 2));
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    // Undoing `t` on its own result has to lead back to (1, 2).
    Vec2 c = t.invert().apply(a);
    EXPECT_NEAR(c.x, 1, 1e-4f);
    EXPECT_NEAR(c.y, 2, 1e-4f);
}

#include "engine/math/GeometryText.h"

TEST(GeometryText, ParsesAndFormats)
{
    EXPECT_EQ(PointFromString("{12.5,-3}"), Vec2(12.5f, -3));
    EXPECT_EQ(PointFromString("{ 1 , 2 }"), Vec2(1, 2));
    EXPECT_EQ(SizeFromString("{64,32}"), Size(64, 32));
    EXPECT_EQ(RectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    // Malformed text gives zero as a whole; numbers read before the error are not kept.
    for (const char* bad : {"", "{", "{1}", "{a,b}"}) EXPECT_EQ(PointFromString(bad), Vec2::ZERO) << bad;
    for (const char* bad : {"", "{{1,2}}", "{{1,2},{3}}", "{{1,2},{x,4}}"}) EXPECT_EQ(RectFromString(bad), Rect::ZERO) << bad;
    EXPECT_EQ(StringFromRect(Rect(1, 2.5f, 3, 4)), "{{1,2.5},{3,4}}");
    // 0.1f has no exact binary form, yet has to survive formatting and parsing.
    EXPECT_EQ(RectFromString(StringFromRect(Rect(0.1f, 2, 3, 4))), Rect(0.1f, 2, 3, 4));
}
