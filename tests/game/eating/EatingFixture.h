#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/unit/UnitFixture.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "VisibleSize.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "managers/DecorateManager.h"
#include "scenes/MakeEatLayer.h"

// Eating on the headless engine: the 960 x 640 screen as the visible size, the bite stamp a disc of
// kStampSide pixels (alpha 255 inside, 0 outside) and the finished-food manager emptied before and after.
class EatingFixture : public UnitFixture {
protected:
    static constexpr int kStampSide = 20;

    void SetUp() override
    {
        UnitFixture::SetUp();
        savedVisibleSize = visibleSize;
        visibleSize = h().director()->getVisibleSize();
        writeDisc(MakeEatLayer::kEatShapePicture, kStampSide);
        DecorateManager::getInstance()->reset();
    }
    void TearDown() override
    {
        DecorateManager::getInstance()->reset();
        visibleSize = savedVisibleSize;
        UnitFixture::TearDown();
    }

    // Whether pixel (x, y) of a disc picture of that side (rows top first) is inside the disc.
    static bool inDisc(int x, int y, int side)
    {
        const float r = side / 2.0f;
        const float dx = x + 0.5f - r, dy = y + 0.5f - r;
        return dx * dx + dy * dy <= r * r;
    }
    std::string writeDisc(const std::string& name, int side, engine::Color4B colour = {255, 255, 255, 255})
    {
        std::vector<engine::Color4B> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) pixels.push_back(inDisc(x, y, side) ? colour : engine::Color4B(0, 0, 0, 0));
        return writePicture(name, side, side, pixels);
    }

    // A texture of the size filled with an opaque picture, rendered now.
    MyRenderTexture* filledTexture(int width, int height)
    {
        MyRenderTexture* texture = MyRenderTexture::create(width, height);
        engine::Sprite* fill = engine::Sprite::create(writePicture("fill.png", width, height));
        fill->setPosition(width / 2.0f, height / 2.0f);
        texture->begin();
        fill->visit();
        texture->end();
        h().director()->getRenderer()->render();
        return texture;
    }

    // Alpha of pixel (x, y) counted from the bottom-left of the texture's picture.
    static int alphaAt(engine::RenderTexture* texture, int x, int y)
    {
        engine::Image* image = texture->newImage(false);
        return image->getData()[(std::size_t(y) * image->getWidth() + x) * 4 + 3];
    }

    engine::Size savedVisibleSize;
};
