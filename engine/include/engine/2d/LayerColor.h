#pragma once

#include "engine/2d/Layer.h"
#include "engine/math/Color.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha. Drawn with the colour-only program in
// straight alpha, blended ALPHA_NON_PREMULTIPLIED unless set otherwise.
class LayerColor : public Layer {
public:
    // Transparent black, the visible size.
    static LayerColor* create();
    // The colour over the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    LayerColor() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace engine
