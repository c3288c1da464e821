/*
 * Turns lists of point texts into polygon shapes on a physics body. loadFile fills the table that
 * addShapesWithFile searches, so a call made before any load finds no name and adds nothing. Bad
 * data is dropped at the level where it shows: an entry of the wrong type ends the call, while a
 * polygon of the wrong type is skipped and the ones after it are still added.
 */
#include "Depends/Utils/PolygonHelp.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/math/GeometryText.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/FileUtils.h"

void PolygonHelp::loadFile(const std::string& path) { m_shapes = engine::FileUtils::getInstance()->getValueMapFromFile(path); }

void PolygonHelp::addShapesWithFile(const std::string& name, engine::PhysicsBody* body, float x, float y)
{
    const auto found = m_shapes.find(name);
    // The name is tested before the body, so an unknown name returns without a log line even when
    // the body is null.
    if (found == m_shapes.end()) return;
    if (!body) {
        engine::logLevel(engine::LogLevel::Error, "PolygonHelp: no body for the shape %s", name.c_str());
        return;
    }
    if (found->second.getType() != engine::Value::Type::VECTOR) {
        engine::logLevel(engine::LogLevel::Error, "PolygonHelp: shape %s is not a list of polygons", name.c_str());
        return;
    }
    for (const engine::Value& polygon : found->second.asValueVector()) {
        if (polygon.getType() != engine::Value::Type::VECTOR) {
            engine::logLevel(engine::LogLevel::Error, "PolygonHelp: a polygon of %s is not a list of points",
                             name.c_str());
            continue;
        }
        std::vector<engine::Vec2> points;
        points.reserve(polygon.asValueVector().size());
        for (const engine::Value& point : polygon.asValueVector()) {
            const std::string text = point.asString();
            engine::log("=======%s", text.c_str());
            points.push_back(engine::PointFromString(text));
        }
        auto* shape = engine::PhysicsShapePolygon::create(points.data(), static_cast<int>(points.size()),
                                                          engine::PHYSICSSHAPE_MATERIAL_DEFAULT, engine::Vec2(x, y));
        // A polygon that yields no shape is passed over, and the loop goes on with the next one.
        if (shape) body->addShape(shape, true);
    }
}
