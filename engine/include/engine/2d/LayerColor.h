#pragma once

#include "engine/2d/Layer.h"
#include "engine/math/Color.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha.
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

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    LayerColor() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);
};

} // namespace engine
