#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Mat4.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One uniform value held by a program state.
struct UniformValue {
    enum class Kind : std::uint8_t { Int, Float, Vec2, Vec3, Vec4, Mat4, Texture };
    UniformName name = nullptr;
    Kind kind = Kind::Float;
    int intValue = 0;          // Int; Texture: the texture unit
    float floats[16] = {};     // Float, VecN, Mat4
    RefPtr<Texture2D> texture; // Texture

    // The same name and the same value, bit for bit.
    bool sameAs(const UniformValue& other) const
    {
        return name == other.name && kind == other.kind && intValue == other.intValue &&
               texture.get() == other.texture.get() && std::memcmp(floats, other.floats, sizeof(floats)) == 0;
    }
};

// An immutable set of uniform values; the renderer keeps the block that was current when a command was queued.
struct UniformBlock {
    std::vector<UniformValue> values;
    std::uint64_t serial = 0; // process-unique per distinct content
};

// A program plus uniform values set by name. Names the program does not have (or compiled away) are ignored;
// a value of the wrong kind for the uniform logs and is ignored. Values are applied when a command that uses
// the state executes, as they were when the command was queued.
class GLProgramState : public Ref {
public:
    GLProgramState() = default;
    static GLProgramState* create(GLProgram* program);
    // The state shared by every user of the cached program `key` that sets no uniforms of its own
    // (kept by the program cache); null when there is no such program.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Binds `texture` for the sampler `name` on a unit of its own (1, 2, ... in order of first use; unit 0 is
    // the drawn command's texture). A null texture unbinds it.
    void setUniformTexture(const std::string& name, Texture2D* texture);

    // Changes with every change of a value (setting an equal value changes nothing).
    std::uint64_t getVersion() const { return _block->serial; }
    // The values as they are now.
    std::shared_ptr<const UniformBlock> snapshot() const { return _block; }
    std::size_t getUniformCount() const { return _block->values.size(); }

private:
    void setValue(UniformValue wanted);

    RefPtr<GLProgram> _program;
    std::shared_ptr<UniformBlock> _block;
    int _nextTextureUnit = 1;
};

} // namespace engine
