/*
 * Keeps the uniform values that a user of a shader program wants set, and marks each state of that
 * set with a serial number. The typed setters pack their argument into a UniformValue through
 * makeValue and pass it to setValue, which checks it against the program, gives textures a unit
 * and stores it. The values live in a shared block that is copied before a change while something
 * else still holds it, so that holder goes on reading the values it saw. init has to succeed
 * first, because setValue uses the program and the block without a check.
 */
#include "engine/render/GLProgramState.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {
// Atomic, so two blocks never draw the same number, whichever state asks. Counting starts at 1, so
// 0 is not handed out.
std::atomic<std::uint64_t> g_nextBlockSerial{1};
// Units a state may bind besides unit 0 (GL ES 2.0 guarantees 8 fragment texture units).
constexpr int kMaxTextureUnit = 7;

const char* kindName(UniformValue::Kind kind)
{
    switch (kind) {
    case UniformValue::Kind::Int: return "int";
    case UniformValue::Kind::Float: return "float";
    case UniformValue::Kind::Vec2: return "vec2";
    case UniformValue::Kind::Vec3: return "vec3";
    case UniformValue::Kind::Vec4: return "vec4";
    case UniformValue::Kind::Mat4: return "mat4";
    case UniformValue::Kind::Texture: return "sampler";
    }
    return "?";
}

// Int and Float share one case because setUniformInt and setUniformFloat fill both the integer and
// the float form of the value. Vectors and matrices need the exact type: a Vec3 for a
// GL_FLOAT_VEC4 uniform is refused.
bool accepts(GLenum type, UniformValue::Kind kind)
{
    switch (kind) {
    case UniformValue::Kind::Int:
    case UniformValue::Kind::Float: return type == GL_INT || type == GL_BOOL || type == GL_FLOAT || type == GL_SAMPLER_2D;
    case UniformValue::Kind::Vec2: return type == GL_FLOAT_VEC2;
    case UniformValue::Kind::Vec3: return type == GL_FLOAT_VEC3;
    case UniformValue::Kind::Vec4: return type == GL_FLOAT_VEC4;
    case UniformValue::Kind::Mat4: return type == GL_FLOAT_MAT4;
    case UniformValue::Kind::Texture: return type == GL_SAMPLER_2D;
    }
    return false;
}

} // namespace

GLProgramState* GLProgramState::create(GLProgram* program) { return createWithInit<GLProgramState>(program); }

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key)
{
    return GLProgramCache::getInstance()->getSharedState(key);
}

bool GLProgramState::init(GLProgram* program)
{
    if (!program) return false;
    _program = program;
    _block = std::make_shared<UniformBlock>();
    _block->serial = g_nextBlockSerial++;
    return true;
}

// Stores one value, or leaves the block and its serial as they were when the name is unknown, the
// type does not fit, no texture unit is left or the value is the one already held.
void GLProgramState::setValue(UniformValue wanted)
{
    if (!wanted.name) return;  // no program has such a uniform
    auto it = std::find_if(_block->values.begin(), _block->values.end(),
                           [&](const UniformValue& v) { return v.name == wanted.name; });
    bool known = it != _block->values.end();
    // A value of the kind held already was accepted by the program.
    if (!known || it->kind != wanted.kind) {
        // Looked up only for a new name or a changed kind, such as Float to Int, so setting the
        // same uniform again and again skips the program query.
        const GLProgram::Uniform* uniform = _program->getUniform(wanted.name);
        if (!uniform) return;  // not in the program, or compiled away
        if (!accepts(uniform->type, wanted.kind)) {
            logLevel(LogLevel::Warning, "GLProgramState: uniform '%s' does not take a %s", wanted.name->c_str(),
                     kindName(wanted.kind));
            return;
        }
    }
    if (wanted.kind == UniformValue::Kind::Texture) {
        // A sampler keeps its unit when its texture is replaced. With _nextTextureUnit at 3, a new
        // sampler gets 3 and the counter goes to 4; another texture for that sampler later reuses
        // 3.
        wanted.intValue = known && it->kind == UniformValue::Kind::Texture ? it->intValue : _nextTextureUnit;
        if (wanted.intValue > kMaxTextureUnit) {
            logLevel(LogLevel::Warning, "GLProgramState: no texture unit left for '%s'", wanted.name->c_str());
            return;
        }
    }
    // An equal value must not reach the lines below, or the block would be copied and get a new
    // serial for nothing.
    if (known && it->sameAs(wanted)) return;
    // The counter moves only after every refusal above, so a rejected texture uses up no unit. A
    // reused unit lies below the counter and does not match here.
    if (wanted.kind == UniformValue::Kind::Texture && wanted.intValue == _nextTextureUnit) ++_nextTextureUnit;
    // Taken before the block may be replaced: `it` points into the old block, and writing through
    // it would change the values others still hold.
    std::size_t index = static_cast<std::size_t>(it - _block->values.begin());
    // Commands queued earlier keep the block they saw; change a copy.
    if (_block.use_count() > 1) _block = std::make_shared<UniformBlock>(*_block);
    if (known) _block->values[index] = std::move(wanted);
    else _block->values.push_back(std::move(wanted));
    // Drawn after any change, copied block or not, so one serial never stands for two different
    // sets of values.
    _block->serial = g_nextBlockSerial++;
}

namespace {
UniformValue makeValue(const std::string& name, UniformValue::Kind kind, const float* floats, int count)
{
    UniformValue value;
    value.name = findUniformName(name);
    value.kind = kind;
    // Textures pass a null pointer with a count of 0, which copies nothing.
    std::copy(floats, floats + count, value.floats);
    return value;
}
} // namespace

void GLProgramState::setUniformInt(const std::string& name, int value)
{
    // accepts lets an int go to a float uniform, so the float form is filled too: 3 is kept as 3
    // and as 3.0f.
    float asFloat = static_cast<float>(value);
    UniformValue v = makeValue(name, UniformValue::Kind::Int, &asFloat, 1);
    v.intValue = value;
    setValue(std::move(v));
}

void GLProgramState::setUniformFloat(const std::string& name, float value)
{
    UniformValue v = makeValue(name, UniformValue::Kind::Float, &value, 1);
    // The integer form for int, bool and sampler uniforms drops the fraction: 2.7f becomes 2 and
    // -2.7f becomes -2.
    v.intValue = static_cast<int>(value);
    setValue(std::move(v));
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    const float f[] = {value.x, value.y};
    setValue(makeValue(name, UniformValue::Kind::Vec2, f, 2));
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value)
{
    const float f[] = {value.x, value.y, value.z};
    setValue(makeValue(name, UniformValue::Kind::Vec3, f, 3));
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value)
{
    const float f[] = {value.x, value.y, value.z, value.w};
    setValue(makeValue(name, UniformValue::Kind::Vec4, f, 4));
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value)
{
    setValue(makeValue(name, UniformValue::Kind::Mat4, value.m, 16));
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture)
{
    UniformValue v = makeValue(name, UniformValue::Kind::Texture, nullptr, 0);
    v.texture = texture;
    setValue(std::move(v));
}

} // namespace engine
