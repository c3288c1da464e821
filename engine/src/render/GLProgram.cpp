/*
 * Compiles and links shader pairs and records their active uniforms for lookup by name. Both
 * initWithSource() and reload() go through build(), which drops the old program, compiles, links,
 * and fills _slots from what the linked program reports. Uniform names are interned, so one name
 * is one pointer throughout the process and serves as the key of _slots. The sources are kept so
 * that the same object can be built again.
 */
#include "engine/render/GLProgram.h"

#include <atomic>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramState.h"

namespace engine {

namespace {
// Atomic, so objects constructed on different threads get different serials. The serial belongs to
// the object and does not change on reload().
std::atomic<std::uint64_t> g_nextSerial{1};

// Node-based: an interned name never moves.
std::unordered_set<std::string>& internedNames()
{
    // Never deleted, so the pointers handed out stay valid even while other statics are destroyed
    // at exit.
    static auto* names = new std::unordered_set<std::string>();
    return *names;
}

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    // One log line: fold the driver's lines together.
    for (char& c : log)
        if (c == '\n' || c == '\r') c = ' ';
    while (!log.empty() && log.back() == ' ') log.pop_back();
    return log;
}

// Returns 0 on failure, which is never a valid shader name, with the shader deleted and `error`
// filled.
GLuint compile(GLenum type, const std::string& source, std::string* error)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " +
             infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}
} // namespace

UniformName internUniformName(const std::string& name) { return &*internedNames().insert(name).first; }

// Looks up without adding, so asking for unknown names does not grow the set. The null it returns
// matches no slot, because build() stores interned names only.
UniformName findUniformName(const std::string& name)
{
    auto it = internedNames().find(name);
    return it == internedNames().end() ? nullptr : &*it;
}

GLProgram::GLProgram() : _serial(g_nextSerial++) {}

GLProgram::~GLProgram() { release_(); }

void GLProgram::release_()
{
    // GL is called only if a context exists; current() is used because shared() could create one
    // during clean-up.
    if (_program && GLContext::current()) glDeleteProgram(_program);
    _program = 0;
    _slots.clear();
    // Points into _slots, so it must not outlive the clear above. The applied values are forgotten
    // as well, since a newly linked program starts with its uniforms at zero.
    _mvpSlot = nullptr;
    _appliedProjectionSerial = 0;
    _appliedUniforms.reset();
}

GLProgram* GLProgram::createWithSource(const std::string& vertexSource, const std::string& fragmentSource)
{
    auto* program = new (std::nothrow) GLProgram();
    if (program && program->initWithSource(vertexSource, fragmentSource)) {
        // The caller gets an autoreleased object and must retain it to keep it.
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

bool GLProgram::initWithSource(const std::string& vertexSource, const std::string& fragmentSource)
{
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    std::string error;
    if (build(&error)) return true;
    logLevel(LogLevel::Error, "GLProgram: %s", error.c_str());
    return false;
}

bool GLProgram::reload()
{
    std::string error;
    if (build(&error)) return true;
    logLevel(LogLevel::Error, "GLProgram: reload failed: %s", error.c_str());
    return false;
}

bool GLProgram::build(std::string* error)
{
    // The old program is gone before the new one is tried, so after a failed reload() the object
    // has no program and no uniforms.
    release_();
    // Without a context this counts as success: the object exists with program 0 and an empty
    // uniform table.
    if (!GLContext::shared()) return true;

    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, _fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram().
    // Fixed locations let one vertex layout serve every program built here.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glBindAttribLocation(program, VERTEX_ATTRIB_QUAD_VALUE, ATTRIBUTE_NAME_QUAD_VALUE);
    glLinkProgram(program);
    // The linked program no longer needs its shaders; detaching them lets the deletes free them at
    // once, whether or not the link succeeded.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        *error = "program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    _program = program;

    GLint count = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<std::size_t>(std::max(maxLength, 1)) + 1);
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &uniform.size,
                           &uniform.type, name.data());
        std::string key(name.data(), static_cast<std::size_t>(length));
        // GL reports an array by its first element. "u_a[0]" has 6 characters and is cut to "u_a",
        // the name callers use, which GL also accepts for the location.
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0) key.resize(key.size() - 3);
        uniform.location = glGetUniformLocation(program, key.c_str());
        _slots[internUniformName(key)].uniform = uniform;
    }
    // Taken after the loop, when no further insertion can move the slot. It is null if the program
    // does not use that uniform.
    _mvpSlot = slot(findUniformName(UNIFORM_NAME_MVP_MATRIX));
    if (GLint sampler = getUniformLocation(UNIFORM_NAME_TEXTURE); sampler >= 0) {
        GLint previous = 0;
        // glUniform1i() acts on the program in use, so this one is made current for a moment and
        // the previous one put back. The sampler then reads texture unit 0.
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program);
        glUniform1i(sampler, 0);
        glUseProgram(static_cast<GLuint>(previous));
    }
    return true;
}

const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const { return getUniform(findUniformName(name)); }

const GLProgram::Uniform* GLProgram::getUniform(UniformName name) const
{
    auto it = _slots.find(name);
    return it == _slots.end() ? nullptr : &it->second.uniform;
}

GLProgram::Slot* GLProgram::slot(UniformName name)
{
    auto it = _slots.find(name);
    return it == _slots.end() ? nullptr : &it->second;
}

GLint GLProgram::getUniformLocation(const std::string& name) const
{
    const Uniform* uniform = getUniform(name);
    // GL silently ignores uniform writes to location -1, so callers may pass it on unchecked.
    return uniform ? uniform->location : -1;
}

} // namespace engine
