#pragma once

#include "engine/2d/Layer.h"
#include "engine/math/Vec2.h"

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class MyRenderTexture;

// A picture of food that is eaten bite by bite: each bite erases the stamp's shape ("content/eatShape.png") from
// the main texture and a hole of 0.8 times that size from the tinted inner copy behind it, so every bite shows a
// darker rim. Both textures cover this layer's space from (0, 0) to their size. The share of fully transparent
// pixels of the main texture is measured on every 5th bite only (the read-back is the costly step).
class MakeEatLayer : public engine::Layer {
public:
    static constexpr const char* kEatShapePicture = "content/eatShape.png";
    static constexpr int kMeasureEvery = 5;
    static constexpr float kInnerBiteScale = 0.8f;

    static MakeEatLayer* create();
    bool init() override;
    ~MakeEatLayer() override;

    // Replaces the eaten texture (a child at z-order 0), retained.
    void setRenderTexture(MyRenderTexture* texture);
    // Replaces the inner texture (a child at z-order -1), retained.
    void setRenderTextureInner(engine::RenderTexture* texture);
    MyRenderTexture* getRenderTexture() const { return m_pRenderTexture; }
    engine::RenderTexture* getRenderTextureInner() const { return m_pRenderTextureInner; }

    // One bite at a world point; a part without its texture is skipped.
    void doEat(const engine::Vec2& worldPoint);
    // Whole percent of fully transparent pixels at the last measurement (0 before the first).
    int getPercent() const { return m_nPercent; }
    int getEatCount() const { return m_nEatCount; }

protected:
    MakeEatLayer();
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // Queues the stamp at the texture's layer point, scaled, erasing (rendered by the caller).
    void _bite(engine::RenderTexture* texture, const engine::Vec2& worldPoint, float scale);

    MyRenderTexture* m_pRenderTexture = nullptr;          // retained, child
    engine::RenderTexture* m_pRenderTextureInner = nullptr; // retained, child
    engine::Sprite* m_pEatShape = nullptr;                 // retained, never in the scene
    int m_nPercent = 0;
    int m_nEatCount = 0;
};
