#pragma once

#include <string>

#include "engine/base/Map.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

namespace engine {

// Programs by key. The built-in programs (GLProgram::TEXTURE_COLOR, COLOR, ALPHA_TEST, LABEL) are built the
// first time their key is asked for.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Drops every program (tests; the next getInstance starts empty).
    static void destroyInstance();

    // Keeps `program` under `key`, replacing what was there.
    void addGLProgram(GLProgram* program, const std::string& key);
    // The program of `key`, or null.
    GLProgram* getGLProgram(const std::string& key);
    void removeGLProgram(const std::string& key);
    void removeAllGLPrograms();
    // Compiles every cached program again from its source (after a context loss).
    void reloadGLPrograms();
    std::size_t getProgramCount() const { return _programs.size(); }

    // Builds the built-in programs and their shared states now (they count as live refs from then on).
    void loadBuiltinPrograms();

    // The state shared by plain users of the program `key` (see GLProgramState::getOrCreateWithGLProgramName).
    GLProgramState* getSharedState(const std::string& key);

private:
    GLProgramCache() = default;
    GLProgram* buildBuiltin(const std::string& key);

    Map<std::string, GLProgram*> _programs;
    Map<std::string, GLProgramState*> _sharedStates;
};

} // namespace engine
