#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
} // namespace engine

namespace engine::ui {

// A panel: a widget of its own size (not ignored) with an optional background colour and picture, and optional
// clipping of its children to its rectangle. With clipping on it is a clipping ancestor for the hit tests of
// the widgets inside. Not touch-enabled by default.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };
    // Scissor clips to the axis-aligned box of the rectangle on the screen; stencil follows rotation.
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;

    // ---- background ----
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity);
    std::uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }
    // Drawn at its own size in the middle, or stretched over the panel when nine-slice. A missing picture
    // logs one line and shows nothing.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageName() const { return _backGroundImageName; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundCapInsets; }
    // Zero without a picture.
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageSize; }

    // ---- clipping ----
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const override { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    using Node::visit;

    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    std::string getDescription() const override;

protected:
    Layout() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onSizeChanged() override;

private:
    void layoutBackGround();

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    std::uint8_t _backGroundOpacity = 255;
    LayerColor* _colorRenderer = nullptr;           // a drawing node while the colour is shown
    std::string _backGroundImageName;
    Scale9Sprite* _imageRenderer = nullptr;         // a drawing node once a picture was asked for
    bool _backGroundScale9 = false;
    Rect _backGroundCapInsets;
    Size _backGroundImageSize;
    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::SCISSOR;
};

} // namespace engine::ui
