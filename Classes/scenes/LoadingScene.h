#pragma once

#include "engine/2d/LayerColor.h"

namespace engine {
class Armature;
class Scene;
} // namespace engine

// The first scene: the loading picture, the "loading" skeletal animation played once and the loading sound,
// while the preload step runs in the first frame. Once both the preload and the animation are done it switches
// to the home scene (1 s white fade), exactly once. Not an ExtensionScene: no layers, no bar, no back key.
class LoadingScene : public engine::LayerColor {
public:
    static constexpr const char* kBackgroundPicture = "loading/loading.jpg";
    static constexpr const char* kArmatureName = "loading";
    static constexpr const char* kArmatureFile = "loading/loading.ExportJson";
    static constexpr const char* kSound = "loading.mp3";
    static constexpr const char* kStudioSearchPath = "res/";

    static engine::Scene* scene();
    static LoadingScene* create();
    bool init() override;

    // Adds "res/" to the search paths, reads the configuration again and makes the stored-data manager.
    void preLoad();
    // One step done; the second switches to the home scene.
    void onCallBack();

    int getStepCount() const { return m_nStepCount; }
    engine::Armature* getArmature() const { return m_pArmature; }

protected:
    LoadingScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    int m_nStepCount = 0;
    engine::Armature* m_pArmature = nullptr; // a child
};
