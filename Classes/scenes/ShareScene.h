#pragma once

#include "engine/math/Vec2.h"
#include "framework/RuntimePermissionDelegate.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class Layer;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

class DecorateManager;
class EatLayer;

// Where the boxed pizza is eaten and shared, pushed over the box scene: the food rises with the saved box
// picture, which shakes, opens and loses its lid; every touch's end takes a bite (with a sound and crumbs) until
// the finished-food manager reports the pizza eaten, when the eat-again button drops in. Photo saves a picture of
// the background and content layers into the album folder "Crustoria" and tells the outcome; E-mail writes it as
// "shotscreen.png" in the storage directory and sends it; Next starts a new pizza, Home and the back key go home
// after a question, Back returns to the box scene. The storage permission is asked for at creation and its
// answer only logged. Pictures without a folder are under "content/dec/".
class ShareScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static constexpr const char* kLevel = "food0.0_pizza_eat";
    static constexpr const char* kAlbum = "Crustoria";
    static constexpr const char* kShotFile = "shotscreen.png";
    static constexpr const char* kEmailSubject = "Crustoria!";
    static constexpr const char* kEmailBody = "Look at this Crustoria I just made. So yummy， tons of flavors and "
                                              "decorations to have fun. Let's play together.";
    static constexpr const char* kSavedMessage = "Your image has been saved to your Camera Roll!";
    static constexpr const char* kNoAccessMessage =
        "This app does not have access to your photos.You can enable access in Privacy Setting.";
    static constexpr const char* kStartOverMessage = "Do you want to start over with a new food?";
    static constexpr const char* kHintPicture = "content/common/tte.png";
    static constexpr int kStoragePermissionRequest = 1;
    static constexpr long kStoragePermissionMask = 0x800000;
    static constexpr float kButtonPause = 1.0f;

    static engine::Scene* scene();
    static ShareScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(engine::Ref*) override {}
    void onButtonCallback(engine::Node* button) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    void _showEatScene();
    void onEatBeinCallback(engine::Vec2 location, bool inDrinkRect);
    void onEatEndCallback(engine::Vec2 location);
    // A picture of the background and content layers, the size of the screen (auto-released).
    engine::RenderTexture* getResultRender();

    EatLayer* m_pEatLayer = nullptr;
    engine::Layer* m_pFoodLayer = nullptr;
    DecorateManager* m_pDecorateManager = nullptr;
    engine::Sprite* m_pBgSprite = nullptr;
    engine::Sprite* m_pHint = nullptr;
    bool m_bBackConfirmed = false;

protected:
    ShareScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _showBox(const engine::Vec2& riseBy);
    void _photo(engine::Node* button);
    void _email(engine::Node* button);
    void _eatAgain(engine::Node* button);
    void _startOver();
};
