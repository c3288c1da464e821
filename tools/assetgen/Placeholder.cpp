/*
 * Paints a placeholder picture with its label written on it and returns the pixels as RGBA. The
 * label's hash picks the colour, baseShape fills a plain buffer with the outline, and the engine
 * draws that buffer and the text into a render texture. The result is read back, copied out and,
 * if asked for, given a transparent opening. The Director's renderer must therefore be usable
 * before paintPlaceholder is called.
 */
#include "Placeholder.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace assetgen {

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 32-bit FNV-1a, which gives the same value on each run, so a label keeps its colour. The loop
// takes unsigned bytes, so characters above 127 are not sign-extended, and the multiplication is
// meant to wrap.
std::uint32_t hashOf(const std::string& text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A light colour picked by the label, so neighbouring pictures differ.
engine::Color3B colourFor(const std::string& label)
{
    // Maps the hash to a hue from 0 up to but not including 6, whose whole part selects the case
    // below. A remainder of 90 gives hue 1.5 and x 0.5, thus case 1 with r 0.5, g 1 and b 0.
    const float hue = static_cast<float>(hashOf(label) % 360u) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
    }
    // Keeps channels between 110 and 240, light enough for the dark text: the example above
    // becomes 175, 240, 110.
    auto channel = [](float v) { return static_cast<std::uint8_t>(110 + v * 130); };
    return {channel(r), channel(g), channel(b)};
}

std::vector<std::uint8_t> baseShape(int width, int height, bool round, bool frame, const engine::Color3B& colour)
{
    // The vector starts as zeros, so pixels skipped below stay fully transparent.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The division is in whole numbers: a 300x400 picture gets a border of 9, and one under 32
    // pixels would get 0 without the max.
    const int border = std::max(1, std::min(width, height) / 32);
    const float cx = width * 0.5f, cy = height * 0.5f;
    const int band = std::max(1, std::min(width, height) / 6);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            bool inside = true, edge = false;
            if (round) {
                // Measures from the pixel's centre and scales by the half sizes, so that d is 1 on
                // the ellipse touching all four sides.
                const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
                const float d = dx * dx + dy * dy;
                inside = d <= 1.0f;
                // For 40x30 the border is 1 and the smaller half size 15, so inner is about 0.87
                // and pixels with d above 0.75 are darkened.
                const float inner = 1.0f - 2.0f * border / std::min(cx, cy);
                edge = d > inner * inner;
            } else {
                edge = x < border || y < border || x >= width - border || y >= height - border;
            }
            // Replaces the ellipse test rather than adding to it. A 30x20 frame keeps a band of 3
            // pixels along each side and is empty within.
            if (frame) inside = x < band || y < band || x >= width - band || y >= height - band;
            if (!inside) continue; // transparent
            const float shade = edge ? 0.55f : 1.0f;
            p[0] = static_cast<std::uint8_t>(colour.r * shade);
            p[1] = static_cast<std::uint8_t>(colour.g * shade);
            p[2] = static_cast<std::uint8_t>(colour.b * shade);
            p[3] = 255;
        }
    }
    return rgba;
}
} // namespace

void cutOpening(Picture* picture, int openingWidth, int openingHeight)
{
    // Centres the opening: 260x380 in 300x400 leaves 20 at the left and 10 at the top. The loops
    // clamp to the picture, so an oversized opening cannot write outside the buffer.
    const int left = (picture->width - openingWidth) / 2, top = (picture->height - openingHeight) / 2;
    for (int y = std::max(top, 0); y < std::min(top + openingHeight, picture->height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + openingWidth, picture->width); ++x)
            std::fill_n(&picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4], 4, std::uint8_t{0});
}

// Leaves *out untouched when it returns false, since it is written only after the last check.
bool paintPlaceholder(const std::string& label, int width, int height, bool round, bool frame, Picture* out,
                      int openingWidth, int openingHeight)
{
    const engine::Color3B colour = colourFor(label);
    std::vector<std::uint8_t> base = baseShape(width, height, round, frame, colour);
    engine::Image* image = engine::Image::createWithRawData(base.data(), base.size(), width, height, false);
    engine::Texture2D* texture = image ? engine::Texture2D::createWithImage(image) : nullptr;
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!texture || !target) return false;

    engine::Sprite* background = engine::Sprite::createWithTexture(texture);
    background->setAnchorPoint(engine::Vec2::ZERO);

    engine::Label* text = nullptr;
    // Smaller pictures get the coloured shape alone.
    if (width >= 16 && height >= 10) {
        // Takes the smaller of a size fitting the height and one fitting the width. For 300x400
        // and ten characters these are 112 and 42, so 42 is used; a round picture gets 33, having
        // less room at its sides. The inner max avoids dividing by zero for an empty label.
        const float size = std::clamp(std::min(height * 0.28f, width * (round ? 1.1f : 1.4f) / std::max<std::size_t>(label.size(), 1)),
                                      6.0f, 48.0f);
        text = engine::Label::createWithTTF(label, kFont, size, engine::Size(static_cast<float>(width),
                                            static_cast<float>(height)), engine::TextHAlignment::CENTER,
                                            engine::TextVAlignment::CENTER);
        // If no label could be made, the picture is still produced, only without text.
        if (text) {
            text->setAnchorPoint(engine::Vec2::ZERO);
            text->setTextColor(engine::Color4B(40, 40, 40, 255));
        }
    }

    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // The order matters: the background is visited before the text so that the text lies on top,
    // and render() must run before the target is read back.
    target->beginWithClear(0, 0, 0, 0);
    background->visit(renderer, engine::Mat4::IDENTITY, 0);
    if (text) text->visit(renderer, engine::Mat4::IDENTITY, 0);
    target->end();
    renderer->render();

    engine::Image* result = target->newImage(true);
    // cutOpening indexes the buffer by width and height, so a result of another size must not get
    // through.
    if (!result || result->getWidth() != width || result->getHeight() != height) return false;
    out->width = width;
    out->height = height;
    out->rgba.assign(result->getData(), result->getData() + result->getDataLen());
    // Done on the finished pixels, so the opening also cuts through the label.
    if (openingWidth > 0 && openingHeight > 0) cutOpening(out, openingWidth, openingHeight);
    // Comes after the copy into *out, so the returned pixels do not depend on the engine objects
    // released here.
    engine::AutoreleasePool::getInstance()->clear();
    return true;
}

} // namespace assetgen
