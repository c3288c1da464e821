#pragma once

#include "engine/2d/RenderTexture.h"

// A render texture that measures its own transparency, read straight from its framebuffer (only what the
// renderer has already drawn counts). Pixels are read as 8-bit RGBA, rows bottom-up; transparent means an
// alpha byte of exactly 0.
class MyRenderTexture : public engine::RenderTexture {
public:
    // RGBA 8888, no depth or stencil buffer; null when the render texture cannot be made.
    static MyRenderTexture* create(int width, int height);
    ~MyRenderTexture() override;

    // Percentage (0 to 100, unrounded) of pixels with alpha 0; -1 when the pixel buffer cannot be allocated.
    float getPercentageTransparent();
    // Alpha (0 to 255) of the pixel at p, in pixels from the bottom-left; 0 outside the texture; -1 when the
    // pixel buffer cannot be allocated.
    float getAlphaWithLocation(const engine::Vec2& p);

protected:
    MyRenderTexture() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
