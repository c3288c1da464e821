#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class GLProgram;
class Image;
class Node;
} // namespace engine

// The points interpolate() lists, one at a time: `count` of them, counted with integers so that any
// length ends.
struct StrokeSteps {
    engine::Vec2 from, to;
    float distance = 0.0f;
    std::int64_t stride = 1;  // points between two steps
    std::int64_t count = 0;
    // The k-th point, 0 <= k < count.
    engine::Vec2 at(std::int64_t k) const;
};

// Operations shared by the brush stampers: stroke points, their programs, picture colours and the clock.
// One instance, made on first use and kept for the whole process.
class ScribbleUtil {
public:
    static ScribbleUtil* getInstance();

    // Points from `from` towards `to`, `step` points apart (at least 1): the start point first (when the
    // segment is at least one point long), never the end point itself.
    std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, float step) const;
    // The same points without the list. A segment of more than kMaxStrokePoints points, or of no finite
    // length, logs one line and has none.
    StrokeSteps steps(const engine::Vec2& from, const engine::Vec2& to, float step) const;
    static constexpr std::int64_t kMaxStrokePoints = std::int64_t(1) << 25;

    // Compiles and links a program from the two texts and keeps it in the program cache under `key`;
    // null when it cannot be built.
    engine::GLProgram* loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                     const std::string& key) const;
    // The batch form of a stamper's fragment shader: its uniform stamp position (the declaration
    // "uniform vec2 v_texCoord_target;") read as a varying instead, to pair with ScribbleStampBatch_vert.
    // "" when the source declares no such uniform.
    std::string batchStampShader(const std::string& fragmentSource) const;
    // Gives the node and all its descendants one program state of `program`.
    void setGLProgram(engine::Node* node, engine::GLProgram* program) const;
    // `name` followed by the address of `object` ("%s%p").
    std::string createUniqueGLProgramName(const std::string& name, const void* object) const;

    // The 8-bit colour of the picture's pixel at column x and row (height - y), both clamped into the
    // picture; a pixel without alpha reads alpha 255.
    engine::Color4B getColor(const engine::Image* image, const engine::Vec2& point) const;
    // The current time in milliseconds (seconds x 1000 + microseconds / 1000).
    long getCurrentTimeByMicroseconds() const;

private:
    ScribbleUtil() = default;
};
