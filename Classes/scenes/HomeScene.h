#pragma once

#include <string>

#include "framework/RuntimePermissionDelegate.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class ClippingNode;
class Event;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class KOBMoreGameButton;
class RoleModel;

// The title screen: the shop front with the house, the car and the cook, the sign (layout "res/LogoNode.csb")
// showing the player's logo from the storage directory, and after its entrance the start and privacy buttons.
// Play opens the logo designer over the screen and shows Next; once the designer has saved the logo it flies
// into the sign with stars, and from then on a touch on the sign's logo reopens the designer. Next leads, with
// next-step 0, to the pizza-kind scene; privacy opens the privacy page; the back key asks whether to quit.
class HomeScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static constexpr const char* kLevel = "food0.0_pizza_home";
    static constexpr const char* kPrivacyPageUrl = "https://www.example.com/privacy";
    static constexpr const char* kQuitQuestion = "Are you sure you want to quit the game?";
    static constexpr const char* kLogoLayout = "res/LogoNode.csb";
    static constexpr const char* kLogoTimeline = "LogoNode.csb";
    static constexpr const char* kLogoMaskPicture = "content/logo_dec/logo_mask.png";
    static constexpr int kDesignerZOrder = 200;
    static constexpr int kMoreGameZOrder = 200;
    static constexpr float kSignDelay = 0.5f;
    static constexpr float kStartDelay = 3.0f;
    // The logo frame's touch area, from the frame's world position up and to the right.
    static constexpr float kLogoTouchWidth = 680.0f;
    static constexpr float kLogoTouchHeight = 215.0f;

    static engine::Scene* scene();
    static HomeScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Closes the dialog open on the running scene, else asks whether to quit: yes ends the analytics session
    // and the director.
    void onKeyBackClicked() override;
    // The router first (Next switches), then: the button is off for 0.3 s (start for good); start sends the
    // start button away and opens the designer; privacy opens the privacy page.
    void onButtonCallback(engine::Node* button) override;
    // The designer asks for the storage permission itself: only logged.
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    engine::ClippingNode* getLogoClip() const { return m_pLogoClip; }
    engine::Node* getLogoNode() const { return m_pLogoNode; }
    KOBMoreGameButton* getMoreGameButton() const { return m_pMoreGameButton; }
    bool isLogoTouchEnabled() const { return m_bLogoTouchEnabled; }

protected:
    HomeScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _createBackground();
    void _createCar();
    void _createSign();
    void _createCook();
    void _listenToLogoTouches();
    void _createMoreGameButton();
    // 0.5 s after creation: the sign's animation, the logo frame and the greeting.
    void _showSign();
    // 3 s later: the start button and its halo.
    void _showStart();
    // The frame shows the saved logo, or nothing.
    void _showLogo();
    void _showDecLogoLayer();
    // The designer's finish callback: the new logo flies into the frame with stars.
    void _onLogoSaved();
    void _showParticle();
    // Where the logo frame is, in the node's space.
    engine::Vec2 _logoClipPositionIn(engine::Node* node) const;

    KOBMoreGameButton* m_pMoreGameButton = nullptr;
    engine::ClippingNode* m_pLogoClip = nullptr;
    engine::Node* m_pLogoNode = nullptr;
    engine::Sprite* m_pStartBg = nullptr;
    engine::Node* m_pLogoTitle = nullptr;
    bool m_bLogoTouchEnabled = false;
    RoleModel* m_pCook = nullptr;
};
