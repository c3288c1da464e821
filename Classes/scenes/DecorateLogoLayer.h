#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The shop-logo designer: a popup over the home screen. The screen dims and a board drops in from above with
// the drawing area cut to the logo's mask. Confirm asks for the storage permission (request code 1); once it
// is granted the drawing area is rendered, saved with its alpha as "logo.png" in the storage directory, the
// finish callback is called (whether or not the file could be written) and the popup removes itself. A refusal
// is only logged and the popup stays open. The creator adds it (the home scene: its UI layer, z-order 200)
// and never removes it. The permission answer reaches the popup only while it exists.
class DecorateLogoLayer : public engine::Layer {
public:
    static constexpr int kTagReset = 0;
    static constexpr int kTagConfirm = 1;
    static constexpr int kStorageRequestCode = 1;
    static constexpr long kStoragePermissionMask = 0x800000;
    static constexpr const char* kLogoFileName = "logo.png";
    static constexpr float kBoardDropDuration = 1.0f;

    static constexpr const char* kFramePicture = "content/logo_dec/bg-draw.png";
    static constexpr const char* kDrawBgPicture = "content/logo_dec/bg-draw2.png";
    static constexpr const char* kMaskPicture = "content/logo_dec/mask.png";
    static constexpr const char* kConfirmPicture = "content/logo_dec/btn_confirm.png";

    static DecorateLogoLayer* create();
    bool init() override;

    // The storage directory + "/logo.png".
    static std::string logoPath();

    void onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPermissionGrantedResult(int requestCode, bool granted);

    engine::Node* getBoard() const { return m_pBoard; }
    engine::Sprite* getDrawBg() const { return m_pDrawBg; }
    engine::ui::Button* getConfirmButton() const { return m_pConfirmBtn; }
    engine::ClippingNode* getClipping() const { return m_pClipping; }

    // Called once the logo has been saved, just before the popup removes itself.
    std::function<void()> m_finishCallback;

protected:
    DecorateLogoLayer() = default;
    ~DecorateLogoLayer() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _askStoragePermission();
    // Renders the clipping node with what it holds into a picture of the drawing area's size and writes it.
    void _saveLogo();

    engine::Node* m_pBoard = nullptr;
    engine::Sprite* m_pDrawBg = nullptr;
    engine::ui::Button* m_pConfirmBtn = nullptr;
    engine::ClippingNode* m_pClipping = nullptr;
};
