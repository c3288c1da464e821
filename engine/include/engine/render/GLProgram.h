#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

struct UniformBlock;

// A uniform's name, interned: equal names are one pointer for the life of the process, so values and
// program slots are matched without comparing text.
using UniformName = const std::string*;
// The interned name; made on first use.
UniformName internUniformName(const std::string& name);
// The interned name, or null when no program ever had a uniform of that name.
UniformName findUniformName(const std::string& name);

// A linked GLSL ES 1.00 program. Attribute locations are fixed (a_position 0, a_color 1, a_texCoord 2,
// a_quadValue 3: a vec2 the renderer gives all four corners of a quad, see Renderer::addQuads); the
// sampler u_texture reads texture unit 0, where the renderer binds each command's texture; u_MVPMatrix
// receives the current projection (vertices arrive in world space).
class GLProgram : public Ref {
public:
    // Cache keys of the built-in programs (GLProgramCache).
    static constexpr const char* TEXTURE_COLOR = "engine.texture_color";  // texture x vertex colour
    static constexpr const char* COLOR = "engine.color";                  // vertex colour only
    static constexpr const char* ALPHA_TEST = "engine.alpha_test";        // texture x colour, discard a <= u_alpha_value
    static constexpr const char* LABEL = "engine.label";                  // (colour.rgb, colour.a x texture.a)

    static constexpr GLuint VERTEX_ATTRIB_POSITION = 0;
    static constexpr GLuint VERTEX_ATTRIB_COLOR = 1;
    static constexpr GLuint VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr GLuint VERTEX_ATTRIB_QUAD_VALUE = 3;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* ATTRIBUTE_NAME_QUAD_VALUE = "a_quadValue";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alpha_value";

    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
        GLint size = 0;
    };

    GLProgram();
    ~GLProgram() override;

    // Compiles and links. A compile or link failure logs one line with the info log and returns null / false.
    // Without a GL context the program is an empty shell that has no uniforms and draws nothing.
    static GLProgram* createWithSource(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithSource(const std::string& vertexSource, const std::string& fragmentSource);
    // Compiles and links the stored sources again (after a context loss). False (logged) on failure.
    bool reload();

    GLuint getProgram() const { return _program; }
    // The active uniform of that name (arrays by their plain name), or null.
    const Uniform* getUniform(const std::string& name) const;
    const Uniform* getUniform(UniformName name) const;
    GLint getUniformLocation(const std::string& name) const;
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    // Process-unique number of this program object.
    std::uint64_t getSerial() const { return _serial; }

private:
    friend class Renderer;
    // An active uniform and the value this GL program object holds in it (linking sets every uniform to 0).
    struct Slot {
        Uniform uniform;
        int intValue = 0;      // int, bool and sampler uniforms
        float floats[16] = {}; // float, vector and matrix uniforms
        std::uint64_t mark = 0;
    };
    bool build(std::string* error);
    void release_();
    Slot* slot(UniformName name);

    GLuint _program = 0;
    std::string _vertexSource;
    std::string _fragmentSource;
    // Rebuilt with every link, so what it holds is never that of an earlier program object or context.
    std::unordered_map<UniformName, Slot> _slots;
    Slot* _mvpSlot = nullptr;
    std::uint64_t _serial = 0;
    // What the renderer last put into this program's uniforms (0 / null = nothing known).
    std::uint64_t _appliedProjectionSerial = 0;
    std::shared_ptr<const UniformBlock> _appliedUniforms;
    std::uint64_t _applyMark = 0;
};

} // namespace engine
