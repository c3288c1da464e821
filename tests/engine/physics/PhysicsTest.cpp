/*
 * Checks that a polygon shape derives area, centre, mass and moment from its points and material,
 * and that a body sums its shapes' masses.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/physics/PhysicsBody.h"

using namespace engine;

TEST(Physics, PolygonMassAndMomentAddUpOnTheBody)
{
    const Vec2 square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    PhysicsBody* body = PhysicsBody::create();
    // The offset moves the square to -1..1, centred on the origin; density 1 times area 4 gives
    // mass 4.
    auto* a = body->addShape(PhysicsShapePolygon::create(square, 4, PhysicsMaterial(1, 0, 0), Vec2(-1, -1)));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getArea(), 4.0f);
    EXPECT_NEAR(a->getCenter().x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(a->getMass(), 4.0f);
    // A centred 2x2 square: m (w^2 + h^2) / 12.
    EXPECT_NEAR(a->getMoment(), 4.0f * 8.0f / 12.0f, 1e-5f);
    EXPECT_EQ(a->getPoints()[0], Vec2(-1, -1));

    auto* b = body->addShape(PhysicsShapePolygon::create(square, 4));
    EXPECT_FLOAT_EQ(b->getMass(), 0.0f) << "default material has density 0";
    EXPECT_EQ(body->getShapes().size(), 2u);
    EXPECT_FLOAT_EQ(body->getMass(), 4.0f);
    EXPECT_EQ(body->addShape(a), nullptr) << "a shape belongs to one body";

    const Vec2 line[] = {{0, 0}, {1, 1}};
    // Two points enclose no area, so the shape exists but has no mass.
    auto* degenerate = PhysicsShapePolygon::create(line, 2, PhysicsMaterial(1, 0, 0));
    ASSERT_NE(degenerate, nullptr);
    EXPECT_EQ(degenerate->getMass(), 0.0f);
    AutoreleasePool::getInstance()->clear();
}
