/*
 * Checks PolygonHelp, which reads named lists of polygons from a plist file and adds them as
 * shapes to a physics body. Each test writes its files into a temporary folder that serves as the
 * resource root, calls loadFile and then addShapesWithFile, and inspects the body. A load replaces
 * the whole table, so the order of loads decides which names can be found.
 */
#include <gtest/gtest.h>

#include "Depends/Utils/PolygonHelp.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Plist.h"
#include "engine/platform/TempDir.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
using Points = std::vector<Vec2>;

namespace {
// The body is held by a RefPtr, so it outlives the clearing of the autorelease pool in TearDown.
class PolygonHelpTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path()); }
    // Releases what the test left in the pool, then drops the FileUtils instance so that this
    // folder does not stay the resource root for later tests.
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    // Writes a shape list: name -> polygons -> point texts.
    void writeShapes(const std::string& file, const std::map<std::string, std::vector<std::vector<std::string>>>& shapes)
    {
        // Builds the layout that loadFile reads: a dictionary whose values are arrays of polygons,
        // each an array of texts such as "{10,0}".
        ValueMap root;
        for (const auto& [name, polygons] : shapes) {
            ValueVector list;
            for (const auto& polygon : polygons) {
                ValueVector points;
                for (const std::string& point : polygon) points.emplace_back(point);
                list.emplace_back(std::move(points));
            }
            root[name] = Value(std::move(list));
        }
        dir.write(file, engine::plist::serialize(Value(std::move(root))));
    }

    engine::RefPtr<engine::PhysicsBody> body{engine::PhysicsBody::create()};
    PolygonHelp shapes;
    testing_support::TempDir dir;
    testing_support::LogCapture log;
};
} // namespace

TEST_F(PolygonHelpTest, PolygonsGoOnTheBodyInFileOrderWithTheOffset)
{
    writeShapes("shapes.plist", {{"crust", {{"{0,0}", "{10,0}", "{10,10}"}, {"{0,0}", "{-4,0}", "{-4,-2}", "{0,-2}"}}},
                                 {"empty", {}}});
    shapes.loadFile("shapes.plist");
    shapes.addShapesWithFile("crust", body.get(), 5.0f, -1.0f);
    const auto& added = body->getShapes();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added.at(0)->getPoints(), (Points{{5, -1}, {15, -1}, {15, 9}}));
    // The offset (5, -1) is added to every point and the order is kept: (-4, -2) becomes (1, -3).
    EXPECT_EQ(added.at(1)->getPoints(), (Points{{5, -1}, {1, -1}, {1, -3}, {5, -3}}));
    float mass = 0.0f, moment = 0.0f;
    for (auto* shape : added) {
        EXPECT_EQ(shape->getOffset(), Vec2(5, -1));
        EXPECT_EQ(shape->getMaterial(), engine::PHYSICSSHAPE_MATERIAL_DEFAULT);
        EXPECT_EQ(shape->getBody(), body.get());
        mass += shape->getMass();
        moment += shape->getMoment();
    }
    // The body's mass and moment are the sums over its shapes.
    EXPECT_FLOAT_EQ(body->getMass(), mass);
    EXPECT_FLOAT_EQ(body->getMoment(), moment);
    // Points are logged as written in the file, before the offset is added.
    EXPECT_EQ(log.count("======={10,0}"), 1);

    // An empty list and an unknown name both add nothing, so the two shapes from before remain.
    shapes.addShapesWithFile("empty", body.get(), 0, 0);
    shapes.addShapesWithFile("unknown", body.get(), 0, 0);
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(PolygonHelpTest, APolygonOfManyPointsKeepsThemAll)
{
    std::vector<std::string> circle;
    Points expected;
    // Point i is (i, i % 7), so point 10 is (10, 3); a lost or swapped point would show in the
    // comparison.
    for (int i = 0; i < 150; ++i) {
        circle.push_back("{" + std::to_string(i) + "," + std::to_string(i % 7) + "}");
        expected.emplace_back(static_cast<float>(i), static_cast<float>(i % 7));
    }
    writeShapes("big.plist", {{"big", {circle}}});
    shapes.loadFile("big.plist");
    shapes.addShapesWithFile("big", body.get(), 0, 0);
    ASSERT_EQ(body->getShapes().size(), 1u);
    EXPECT_EQ(body->getShapes().at(0)->getPoints(), expected);
}

TEST_F(PolygonHelpTest, ALaterFileReplacesTheTableAndBadFilesEmptyIt)
{
    writeShapes("first.plist", {{"old", {{"{0,0}", "{1,0}", "{1,1}"}}}});
    writeShapes("second.plist", {{"new", {{"{0,0}", "{2,0}", "{2,2}"}}}});
    shapes.loadFile("first.plist");
    shapes.loadFile("second.plist");
    shapes.addShapesWithFile("old", body.get(), 0, 0);
    EXPECT_TRUE(body->getShapes().empty());
    shapes.addShapesWithFile("new", body.get(), 0, 0);
    EXPECT_EQ(body->getShapes().size(), 1u);

    // The text breaks off inside the dictionary, so the table ends up empty and "new" is no longer
    // found.
    dir.write("broken.plist", "<plist><dict><key>new</key>");
    shapes.loadFile("broken.plist");
    shapes.addShapesWithFile("new", body.get(), 0, 0);
    // Loaded again so that "new" exists and the null body is the only reason for adding nothing.
    shapes.loadFile("second.plist");
    shapes.addShapesWithFile("new", nullptr, 0, 0);
    // The first entry is a text where a list belongs; the second mixes a stray text with one real
    // polygon.
    dir.write("odd.plist", "<plist><dict><key>flat</key><string>{1,1}</string>"
                           "<key>mixed</key><array><string>{1,1}</string><array><string>{3,3}</string></array></array>"
                           "</dict></plist>");
    shapes.loadFile("odd.plist");
    shapes.addShapesWithFile("flat", body.get(), 0, 0);
    shapes.addShapesWithFile("mixed", body.get(), 0, 0);
    // One shape from second.plist and one from "mixed"; an extra shape from the broken file or the
    // flat entry would make it 3.
    ASSERT_EQ(body->getShapes().size(), 2u) << "only the well-formed polygon is added";
    EXPECT_EQ(body->getShapes().at(1)->getPoints(), (Points{{3, 3}}));
    EXPECT_EQ(log.count("PolygonHelp: shape flat is not a list of polygons"), 1);
}
