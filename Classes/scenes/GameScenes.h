#pragma once

namespace engine {
class Scene;
}

// The scenes the app shell itself leads to: the first scene at launch, the home scene (leave and start-over
// dialogs) and the targets of the common Next button.
enum class GameScene { Loading, Home, ChoosePackage, Decorate, Share };

// The shell reaches those scenes through the factories kept here (each a scene class's static scene()), so
// that it does not depend on the scene classes themselves; GameScenes.cpp lists the game's own. Main thread only.
class GameScenes {
public:
    using Factory = engine::Scene* (*)();

    // The factory of the scene; null while the game has none for it.
    static Factory get(GameScene which);
    // Puts another factory in its place (tests' stand-ins); returns the one it replaces.
    static Factory set(GameScene which, Factory factory);
};
