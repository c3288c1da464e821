/*
 * Keeps programs by key, together with one shared GLProgramState for each key asked for. Built-in
 * programs are compiled on first request, and getSharedState() goes through getGLProgram(), so it
 * triggers that too. The two maps must stay in step: whatever removes or replaces a program also
 * drops the state made from it.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/Shaders.h"

namespace engine {

namespace {
GLProgramCache* g_instance = nullptr;

struct BuiltinSource {
    const char* key;
    const char* vertex;
    const char* fragment;
};

const BuiltinSource kBuiltins[] = {
    {GLProgram::TEXTURE_COLOR, shaders::kPositionTextureColorVert, shaders::kTextureColorFrag},
    {GLProgram::COLOR, shaders::kPositionColorVert, shaders::kColorFrag},
    {GLProgram::ALPHA_TEST, shaders::kPositionTextureColorVert, shaders::kAlphaTestFrag},
    {GLProgram::LABEL, shaders::kPositionTextureColorVert, shaders::kLabelFrag},
};
} // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    if (!g_instance) g_instance = new GLProgramCache();
    return g_instance;
}

void GLProgramCache::destroyInstance()
{
    delete g_instance;
    // Cleared so that the next getInstance() makes a fresh, empty cache.
    g_instance = nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key)
{
    if (!program) return;
    // A state made for another program would be stale. Adding the same program again keeps its
    // state.
    if (_programs.at(key) != program) _sharedStates.erase(key);
    _programs.insert(key, program);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key)
{
    // An added program wins over the built-in one with the same key.
    if (GLProgram* program = _programs.at(key)) return program;
    return buildBuiltin(key);
}

GLProgram* GLProgramCache::buildBuiltin(const std::string& key)
{
    for (const BuiltinSource& builtin : kBuiltins) {
        if (key != builtin.key) continue;
        GLProgram* program = GLProgram::createWithSource(builtin.vertex, builtin.fragment);
        // A failed build is not stored, so the next request compiles again. Null means either that
        // or an unknown key.
        if (program) _programs.insert(key, program);
        return program;
    }
    return nullptr;
}

void GLProgramCache::removeGLProgram(const std::string& key)
{
    _programs.erase(key);
    _sharedStates.erase(key);
}

void GLProgramCache::removeAllGLPrograms()
{
    _programs.clear();
    _sharedStates.clear();
}

void GLProgramCache::reloadGLPrograms()
{
    // Programs are rebuilt in place, so pointers held elsewhere stay valid. One that fails does
    // not stop the rest.
    for (const auto& [key, program] : _programs) program->reload();
}

void GLProgramCache::loadBuiltinPrograms()
{
    // Asking for the state builds the program as well, which moves the compile cost to this call.
    for (const BuiltinSource& builtin : kBuiltins) getSharedState(builtin.key);
}

GLProgramState* GLProgramCache::getSharedState(const std::string& key)
{
    if (GLProgramState* state = _sharedStates.at(key)) return state;
    GLProgram* program = getGLProgram(key);
    if (!program) return nullptr;
    GLProgramState* state = GLProgramState::create(program);
    _sharedStates.insert(key, state);
    return state;
}

} // namespace engine
