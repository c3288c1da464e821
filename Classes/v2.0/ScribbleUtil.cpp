/*
 * Turns a stroke segment into evenly spaced stamp points and provides the shader programs, picture
 * colours and clock that go with stamping. steps() does the arithmetic and returns a small value
 * object; interpolate() only expands that object into a list, so both yield the same points. A
 * program goes from loadGLProgram() into the engine's program cache and reaches a node tree
 * through setGLProgram(). The instance holds no data of its own, so the calls depend on each other
 * only through that cache and the GL context.
 */
#include "v2.0/ScribbleUtil.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"

namespace {
// Hands the same state pointer down the tree, parent before children. A child added afterwards is
// not covered and needs another call.
void giveProgramState(engine::Node* node, engine::GLProgramState* state)
{
    node->setGLProgramState(state);
    for (engine::Node* child : node->getChildren()) giveProgramState(child, state);
}

// The integer part of `value` clamped into 0 .. count - 1 (NaN reads 0).
int clampedIndex(float value, int count)
{
    // The negated test also catches NaN, which must not reach the cast to int below.
    if (!(value > 0.0f)) return 0;
    // The limit is checked as a float, before the cast, so a huge value cannot overflow int: with
    // count 10, 3.7 gives 3 and 1e20 gives 9.
    return value >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(value);
}
} // namespace

ScribbleUtil* ScribbleUtil::getInstance()
{
    // The initialiser runs once, so after a failed allocation later calls return the same null.
    static ScribbleUtil* instance = [] {
        ScribbleUtil* made = new (std::nothrow) ScribbleUtil();
        if (!made) engine::logLevel(engine::LogLevel::Error, "FATAL: Not enough memory");
        return made;
    }();
    return instance;
}

engine::Vec2 StrokeSteps::at(std::int64_t k) const
{
    // Each point is computed from k alone, so rounding errors do not add up along the stroke. With
    // distance 100 and stride 10, k = 3 lies 30 / 100 of the way. A count above 0 implies a
    // distance of at least 1, hence no division by zero.
    return from + (to - from) * (static_cast<float>(k * stride) / distance);
}

StrokeSteps ScribbleUtil::steps(const engine::Vec2& from, const engine::Vec2& to, float step) const
{
    StrokeSteps steps{from, to, from.distance(to)};
    // Points lie at i = 0, then i = trunc(i + step) while i < trunc(distance); a step below one point (or
    // none) would never get past the start and advances one point.
    const double end = std::trunc(static_cast<double>(steps.distance));
    // Also taken for a NaN distance; count stays 0.
    if (!(end >= 1.0)) return steps;
    // Capping at `end` makes a step longer than the segment yield the start point alone.
    const double stride = step >= 1.0f ? std::min(std::trunc(static_cast<double>(step)), end) : 1.0;
    // Distance 100 and step 10 give floor(99 / 10) + 1 = 10 points, at 0 to 90.
    const double count = std::floor((end - 1.0) / stride) + 1.0;
    // Negated so that an infinite or NaN count is refused before the integer casts.
    if (!(count <= static_cast<double>(kMaxStrokePoints))) {
        engine::logLevel(engine::LogLevel::Error, "ScribbleUtil: a segment of %g points is too long to stroke", count);
        return steps;
    }
    steps.stride = static_cast<std::int64_t>(stride);
    steps.count = static_cast<std::int64_t>(count);
    return steps;
}

std::vector<engine::Vec2> ScribbleUtil::interpolate(const engine::Vec2& from, const engine::Vec2& to, float step) const
{
    const StrokeSteps stroke = steps(from, to, step);
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<std::size_t>(stroke.count));
    for (std::int64_t k = 0; k < stroke.count; ++k) points.push_back(stroke.at(k));
    return points;
}

engine::GLProgram* ScribbleUtil::loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                               const std::string& key) const
{
    // The program logs why it cannot be built.
    engine::GLProgram* program = engine::GLProgram::createWithSource(vertexSource, fragmentSource);
    if (engine::GLContext::shared()) {
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR)
            engine::log("OpenGL error 0x%04X in %s %s %d\n", static_cast<unsigned>(error), __FILE__, __func__, __LINE__);
    }
    if (program) engine::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

std::string ScribbleUtil::batchStampShader(const std::string& fragmentSource) const
{
    // Matched as exact text: other spacing or a precision qualifier counts as not found.
    static const std::string uniform = "uniform vec2 v_texCoord_target;";
    const std::size_t at = fragmentSource.find(uniform);
    if (at == std::string::npos) return "";
    std::string batch = fragmentSource;
    batch.replace(at, uniform.size(), "varying vec2 v_texCoord_target;");
    return batch;
}

void ScribbleUtil::setGLProgram(engine::Node* node, engine::GLProgram* program) const
{
    if (!node || !program) return;
    giveProgramState(node, engine::GLProgramState::create(program));
}

std::string ScribbleUtil::createUniqueGLProgramName(const std::string& name, const void* object) const
{
    char text[256];
    std::snprintf(text, sizeof text, "%s%p", name.c_str(), object);
    return text;
}

engine::Color4B ScribbleUtil::getColor(const engine::Image* image, const engine::Vec2& point) const
{
    if (!image || image->getWidth() < 1 || image->getHeight() < 1) {
        engine::logLevel(engine::LogLevel::Warning, "ScribbleUtil: no picture to read a colour from");
        return engine::Color4B(0, 0, 0, 0);
    }
    const int width = image->getWidth(), height = image->getHeight();
    const int column = clampedIndex(point.x, width);
    // Picture rows run downwards while y runs upwards: at height 100, y = 30 reads row 70, and y =
    // 0 gives 100, clamped to 99.
    const int row = clampedIndex(static_cast<float>(height) - point.y, height);
    const int bytes = engine::bytesPerPixel(image->getPixelFormat());
    const std::uint8_t* pixel = image->getData() + (static_cast<std::size_t>(row) * width + column) * bytes;
    // A three-byte pixel has no fourth byte; index 3 would belong to the next pixel or lie past
    // the end.
    return engine::Color4B(pixel[0], pixel[1], pixel[2], bytes == 3 ? 255 : pixel[3]);
}

long ScribbleUtil::getCurrentTimeByMicroseconds() const
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long>(now.tv_sec) * 1000 + static_cast<long>(now.tv_usec) / 1000;
}
