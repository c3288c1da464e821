#pragma once

#include <functional>

#include "engine/2d/LayerColor.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scale9Sprite;
} // namespace engine

// The game's modal popup: a dimmed full-screen layer with a stretched panel, a title, a message and either
// one OK button (buttons = 1) or a yes and a no button (any other count). While open it takes every touch.
// A tap shrinks the panel away in 0.3 s, then OK/yes calls m_confirmCallback and no (after the dismiss
// sound) m_cancelCallback, each with the context given at creation, and the dialog removes itself.
// Callers add it to the running scene at z-order 9999 with tag 9999, at the visible origin.
class Dialog : public engine::LayerColor {
public:
    using Callback = std::function<void(void*)>;

    static Dialog* create(const engine::Size& size, void* context, int buttons);
    bool init(const engine::Size& size, void* context, int buttons);
    bool init() override;

    virtual void setContentText(const char* text);
    virtual void setPositiveBtnText(const char* text);
    // Only a yes-and-no dialog has a no caption.
    virtual void setNegativeBtnText(const char* text);
    // Replaces the buttons by a yes and a no button of these pictures under "dialog/".
    virtual void setSelectBtn(const char* yesPicture, const char* noPicture);
    virtual void setTitleText(const char* text);

    // Places the message in the panel.
    void refreshPosition();
    // Every button's handler: one tap only, then the panel shrinks and the choice is reported.
    void onClick(engine::Ref* sender);
    // Confirms: m_confirmCallback, then the dialog is removed.
    void onBack();
    // Declines: the dismiss sound, m_cancelCallback, then the dialog is removed.
    void dismiss();

    Callback m_cancelCallback;
    Callback m_confirmCallback;

protected:
    Dialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // A button of the picture reporting `tag`, with an empty caption; the caption is handed back.
    engine::MenuItem* _createButton(const std::string& picture, int tag, engine::Label** caption);
    // The menu's buttons: yes (or OK) and, unless null, no.
    void _setButtons(const std::string& positivePicture, const std::string& negativePicture);

    engine::Scale9Sprite* m_pBg = nullptr;
    engine::Label* m_pTitleLabel = nullptr;
    engine::LayerColor* m_pDimLayer = nullptr;
    engine::Label* m_pContentLabel = nullptr;
    engine::Label* m_pPositiveLabel = nullptr;
    engine::Label* m_pNegativeLabel = nullptr;
    engine::Size m_size;
    int m_iButtons = 0;
    void* m_pContext = nullptr;
    engine::Menu* m_pMenu = nullptr;
};
