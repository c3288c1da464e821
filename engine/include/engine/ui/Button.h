#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class SpriteFrame;
} // namespace engine

namespace engine::ui {

// A touch-enabled widget showing a normal, a pressed and a disabled picture, with an optional title. The
// pressed look shows the pressed picture (the normal one when there is none), the disabled look the disabled
// picture (likewise). The size is the normal picture's unless ignoreContentAdaptWithSize(false) or nine-slice
// is on; then every picture is fitted (scaled, or stretched by its nine parts) to the size asked for. A
// missing picture logs one line and shows nothing; a button without a normal picture has size zero.
class Button : public Widget {
public:
    static Button* create();
    // Empty names mean "no picture" (silently).
    static Button* create(const std::string& normal, const std::string& selected = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType type);

    // ---- pictures ----
    // The same name given twice is loaded once.
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Nine-slice pictures stretch to the size asked for (turning it on stops ignoring the size).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The centre rectangle of all three pictures (pixels from the top-left; Rect::ZERO: the middle third).
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    // ---- press zoom ----
    // While pressed the pictures and the title are scaled by 1 + zoom scale (off by default; zoom 0.1).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale);
    float getZoomScale() const { return _zoomScale; }

    // ---- title (a label centred on the button, made on first use) ----
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::CENTER);
    // Null until a title is set.
    Label* getTitleRenderer() const { return _titleRenderer; }

    Scale9Sprite* getRendererNormal() const { return _normalRenderer; }
    Scale9Sprite* getRendererClicked() const { return _pressedRenderer; }
    Scale9Sprite* getRendererDisabled() const { return _disabledRenderer; }
    // Whether each picture was found.
    bool isNormalTextureLoaded() const { return !_normalSize.equals(Size::ZERO); }
    bool isPressedTextureLoaded() const { return !_pressedSize.equals(Size::ZERO); }
    bool isDisabledTextureLoaded() const { return !_disabledSize.equals(Size::ZERO); }

    // The normal picture's size.
    Size getVirtualRendererSize() const override { return _normalSize; }
    // The picture of the current look.
    Node* getVirtualRenderer() override;
    std::string getDescription() const override;

protected:
    Button() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    void setNormalFrame(SpriteFrame* frame);
    void setPressedFrame(SpriteFrame* frame);
    void setDisabledFrame(SpriteFrame* frame);
    // Shows the picture of the current look, fitted and zoomed.
    void updateRenderers();
    Label* titleRenderer();

    Scale9Sprite* _normalRenderer = nullptr;   // drawing nodes
    Scale9Sprite* _pressedRenderer = nullptr;
    Scale9Sprite* _disabledRenderer = nullptr;
    Label* _titleRenderer = nullptr;
    Size _normalSize, _pressedSize, _disabledSize;
    bool _scale9Enabled = false;
    Rect _capInsets;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    std::string _titleFontName;
    float _titleFontSize = 14.0f;
    Color3B _titleColor = Color3B::WHITE;
};

} // namespace engine::ui
