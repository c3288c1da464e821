#pragma once

namespace engine {
class Scene;
class TransitionScene;
} // namespace engine

// Every scene change of the game: replace the running scene (or run the first one), push a scene over it, pop
// one, or pop to the root, optionally through a 1 s transition. Kinds: 0 fade through white, 1 page turn
// forwards, 2 page turn backwards, 3 split rows, 4 split columns, 5 turn-off tiles, 6 / 7 / 8 the new scene
// moves in from the right / top / bottom, any other value fade through black. Switches take effect at the
// director's next frame. Main thread only.
class SceneManager {
public:
    // Builds the scene of a class: its static scene().
    using SceneFactory = engine::Scene* (*)();

    static constexpr float kTransitionDuration = 1.0f;
    // How many kinds there are besides the black fade; a random kind is one of 0 .. kTransitionKinds - 1.
    static constexpr int kTransitionKinds = 9;
    // replaceTheScene's type for a random kind.
    static constexpr int kRandomTransition = -1;

    // The scene wrapped in the transition of the kind; null (logged) when the transition cannot be made.
    static engine::TransitionScene* createTransitionScene(engine::Scene* scene, int type);

    // Builds T::scene() and replaces the running scene with it, or runs it as the first scene.
    template <typename T>
    static void replaceTheScene(bool withTransition, int type)
    {
        replaceTheScene([] { return static_cast<engine::Scene*>(T::scene()); }, withTransition, type);
    }
    // Builds T::scene() and pushes it, always through the transition of the kind (-1 is the black fade here).
    template <typename T>
    static void pushTheScene(int type)
    {
        pushTheScene([] { return static_cast<engine::Scene*>(T::scene()); }, type);
    }

    // The same with the factory given. Type -1 draws a random kind (engine::random, remainder of 9), also when
    // there is no transition. A null factory, or a factory giving no scene, switches nothing (logged).
    static void replaceTheScene(SceneFactory factory, bool withTransition, int type);
    static void pushTheScene(SceneFactory factory, int type);

    // The scene below comes back without a transition.
    static void popScene();
    static void popToRootScene();
};
