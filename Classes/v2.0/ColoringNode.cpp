/*
 * Colours the area under a touch by looking up its colour in a template. The template exists
 * twice: as a sprite whose shader draws into the canvas, and as an image in memory from which the
 * touched colour is read. coloring passes that colour to the shader and draws the template once
 * into the canvas, which keeps earlier results until reset. The shader also gets a small texture
 * with the bounds of each area, built by getShapeBounds. The program must be installed before
 * initPattern, because the uniforms set there belong to its state.
 */
#include "v2.0/ColoringNode.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "v2.0/ColoringShader.h"
#include "v2.0/PictureFile.h"
#include "v2.0/ScribbleUtil.h"

namespace {
// One column for each red value and one row for each green value of an area's colour.
constexpr int kBoundsSide = 256;
constexpr int kBlockSide = 5;

engine::Vec4 asVec4(const engine::Color4B& c) { return engine::Vec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// Alpha is ignored and a channel value of 1 is let through: (1, 1, 1) counts as black, (2, 0, 0)
// does not.
bool isBlack(const engine::Color4B& c) { return c.r <= 1 && c.g <= 1 && c.b <= 1; }
} // namespace

ColoringNode* ColoringNode::create(const std::string& templatePath, const std::string& outlinePath)
{
    return engine::createWithInit<ColoringNode>(templatePath, outlinePath);
}

ColoringNode::~ColoringNode()
{
    // setBrushShader makes the key for this node, so the cache entry has to go with it; an empty
    // key means none was made.
    if (!m_sProgramKey.empty()) engine::GLProgramCache::getInstance()->removeGLProgram(m_sProgramKey);
}

bool ColoringNode::init(const std::string& templatePath, const std::string& outlinePath)
{
    if (!engine::Node::init()) return false;
    engine::Sprite* shape = AssetCheck::loadSprite(templatePath);
    if (!shape) {
        engine::logLevel(engine::LogLevel::Error, "ColoringNode: no template '%s'", templatePath.c_str());
        return false;
    }
    // Must come before uploadRenderPara, which does nothing without a template.
    setTemplate(shape);
    const engine::Size size = shape->getContentSize();
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    shape->setPosition(centre);
    m_pOutline = AssetCheck::loadSpriteOrEmpty(outlinePath);
    addChild(m_pOutline, 2);
    m_pOutline->setPosition(centre);
    initCanvas(size);
    initRenderPara();
    uploadRenderPara();
    initPattern(templatePath);
    return true;
}

void ColoringNode::initCanvas(const engine::Size& size)
{
    m_pCanvas = MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // A missing canvas does not fail init; drawTemplate and reset test for it.
    if (!m_pCanvas) return;
    m_pCanvas->setPosition(size.width / 2, size.height / 2);
    addChild(m_pCanvas.get(), 0);
    m_pCanvas->getSprite()->getTexture()->setAntiAliasTexParameters();
    m_pCanvas->begin();
    m_pCanvas->end();
}

void ColoringNode::initRenderPara() {}

void ColoringNode::uploadRenderPara() { setBrushShader(); }

engine::GLProgramState* ColoringNode::templateState() const
{
    return m_pTemplate ? m_pTemplate->getGLProgramState() : nullptr;
}

void ColoringNode::setBrushShader()
{
    if (!m_pTemplate) return;
    ScribbleUtil* util = ScribbleUtil::getInstance();
    m_sProgramKey = util->createUniqueGLProgramName("Coloring.frag", this);
    engine::GLProgram* program = util->loadGLProgram(engine::shaders::kPositionTextureColorVert, Coloring_frag, m_sProgramKey);
    engine::GLProgramState* current = templateState();
    // With the program already in place, the mode and colours are left as they are.
    if (!program || (current && current->getGLProgram() == program)) return;
    util->setGLProgram(m_pTemplate.get(), program);
    // The mode and colours hold from before the program was installed.
    setColoringMode(m_ColoringMode);
    setStartColor(m_StartColor);
    setEndColor(m_EndColor);
}

void ColoringNode::initPattern(const std::string& path)
{
    engine::GLProgramState* state = templateState();
    if (!state) return;
    engine::Texture2D* texture = m_pTemplate->getTexture();
    state->setUniformTexture("s_texture_shape", texture);
    // The size is in texture pixels, which can differ from the sprite's content size.
    state->setUniformVec2("v_texture_shape_size", engine::Vec2(float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    // If this load fails the image is null and coloring refuses each touch, though the sprite
    // still shows.
    m_pTemplateImage = PictureFile::loadRGBA(path);
    m_pBoundsTexture = m_pTemplateImage ? getShapeBounds(m_pTemplateImage.get()) : nullptr;
    if (m_pBoundsTexture) state->setUniformTexture("s_texture_shape_bounds", m_pBoundsTexture.get());
}

void ColoringNode::setColoringMode(ColoringMode mode)
{
    // Stored even when there is no program yet; setBrushShader passes the stored value on later.
    // The two colour setters work the same way.
    m_ColoringMode = mode;
    if (engine::GLProgramState* state = templateState()) state->setUniformInt("i_color_model", mode);
}

void ColoringNode::setStartColor(const engine::Color4B& color)
{
    m_StartColor = color;
    if (engine::GLProgramState* state = templateState()) state->setUniformVec4("v_start_color", asVec4(color));
}

void ColoringNode::setEndColor(const engine::Color4B& color)
{
    m_EndColor = color;
    if (engine::GLProgramState* state = templateState()) state->setUniformVec4("v_end_color", asVec4(color));
}

// ---- colouring ----

engine::Color4B ColoringNode::templateColor(const engine::Vec2& nodePoint) const
{
    return ScribbleUtil::getInstance()->getColor(m_pTemplateImage.get(), nodePoint);
}

bool ColoringNode::coloring(const engine::Vec2& worldPoint)
{
    if (!m_pTemplateImage || !templateState()) return false;
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    const engine::Size& size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(point)) return false;
    const engine::Color4B touched = templateColor(point);
    // Touching the same area twice in a row draws once.
    if (touched == m_LastTouchedColor) return false;
    // Recorded before the black test, so the outline counts as a touch as well: an area, the
    // outline and the same area again give two draws.
    m_LastTouchedColor = touched;
    // The template's black is the outline: the shader paints nothing for it.
    if (isBlack(touched)) return false;
    templateState()->setUniformVec4("v_touched_color", asVec4(touched));
    drawTemplate();
    return true;
}

void ColoringNode::drawTemplate()
{
    if (!m_pCanvas || !m_pTemplate) return;
    m_pCanvas->begin();
    // Nearest sampling keeps the area colours exact; a blend of two neighbours at an edge would be
    // the colour of neither.
    m_pTemplate->getTexture()->setAliasTexParameters();
    m_pTemplate->visit();
    m_pCanvas->end();
    // Renders at once instead of at the end of the frame, so the draw uses the uniforms as they
    // are now; drawLineFrame puts its flag back as soon as this returns.
    engine::Director::getInstance()->getRenderer()->render();
}

void ColoringNode::drawLineFrame()
{
    engine::GLProgramState* state = templateState();
    if (!state) return;
    state->setUniformVec4("v_touched_color", engine::Vec4(0, 0, 0, 1));
    state->setUniformInt("i_need_coloring_black_target", 1);
    drawTemplate();
    // The flag is up for this one draw. The touched colour stays black, but coloring sets its own
    // before it draws.
    state->setUniformInt("i_need_coloring_black_target", 0);
}

bool ColoringNode::insideLineframe(const engine::Vec2& worldPoint) const
{
    if (!m_pTemplateImage) return false;
    const float width = float(m_pTemplateImage->getWidth()), height = float(m_pTemplateImage->getHeight());
    // The test is by colour, not by geometry: a point is outside when its colour equals that of a
    // corner of the template. An area that reaches a corner therefore counts as background too.
    const engine::Color4B at = templateColor(convertToNodeSpace(worldPoint));
    for (const engine::Vec2& corner : {engine::Vec2(0, height), engine::Vec2(0, 0), engine::Vec2(width, height), engine::Vec2(width, 0)})
        if (templateColor(corner) == at) return false;
    return true;
}

void ColoringNode::reset()
{
    // Only the canvas is cleared; the template image, the mode and the colours stay.
    if (m_pCanvas) m_pCanvas->clear(m_ClearColor.r, m_ClearColor.g, m_ClearColor.b, m_ClearColor.a);
}

engine::Texture2D* ColoringNode::getShapeBounds(engine::Image* image) const
{
    // Makes one pass over the pixels to find the bounding box of each colour, then writes each box
    // into a lookup texture at column red, row green.
    if (!image || image->getDataLen() == 0) return nullptr;
    const int width = image->getWidth(), height = image->getHeight();
    const int bytes = engine::bytesPerPixel(image->getPixelFormat());
    std::map<std::uint32_t, ColoringArea> areas;
    const std::uint8_t* data = image->getData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Starts with all bits set so that a missing channel reads 255: the three bytes 10,
            // 20, 30 give 0xFF1E140A, the same key as 10, 20, 30, 255.
            std::uint32_t key = 0xFFFFFFFFu;
            const std::uint8_t* p = data + (std::size_t(y) * width + x) * bytes;
            for (int k = 0; k < bytes; ++k) key = (key & ~(0xFFu << (8 * k))) | (std::uint32_t(p[k]) << (8 * k));
            auto [it, fresh] = areas.try_emplace(key, ColoringArea{x, x, y, y});
            // A colour's first pixel is already its whole box.
            if (fresh) continue;
            ColoringArea& area = it->second;
            area.minX = std::min(area.minX, x), area.maxX = std::max(area.maxX, x);
            area.minY = std::min(area.minY, y), area.maxY = std::max(area.maxY, y);
        }
    // Texels that no area's block covers stay zero.
    std::vector<std::uint8_t> texels(std::size_t(kBoundsSide) * kBoundsSide * 4, 0);
    for (const auto& [key, area] : areas) {
        const int r = int(key & 0xFF), g = int((key >> 8) & 0xFF);
        // Positions are scaled to fit a byte and cut, not rounded: in a picture 512 wide, minX 128
        // gives 63 and maxX 511 gives 254. Since a position is below the width, the result stays
        // under 255.
        const std::uint8_t bounds[4] = {
            std::uint8_t(double(area.minX) * 255.0 / width), std::uint8_t(double(area.maxX) * 255.0 / width),
            std::uint8_t(double(area.minY) * 255.0 / height), std::uint8_t(double(area.maxY) * 255.0 / height)};
        // Each box fills a block of 5 by 5 texels, so a lookup a step or two off still finds it.
        // Red 100 covers columns 98 to 102, red 0 covers 0 to 4 and red 254 covers 252 to 255.
        // Where blocks overlap, the higher key is written last; blue plays no part in the place,
        // so areas need clearly different red or green.
        const int x0 = std::max(r - 2, 0), y0 = std::max(g - 2, 0);
        for (int ty = y0; ty < std::min(y0 + kBlockSide, kBoundsSide); ++ty)
            for (int tx = x0; tx < std::min(x0 + kBlockSide, kBoundsSide); ++tx)
                std::copy(bounds, bounds + 4, &texels[(std::size_t(ty) * kBoundsSide + tx) * 4]);
    }
    engine::Texture2D* texture = engine::Texture2D::createWithData(texels.data(), texels.size(), engine::PixelFormat::RGBA8888,
                                                                   kBoundsSide, kBoundsSide);
    // The texels are data, and smoothing would mix the bounds of neighbouring blocks.
    if (texture) texture->setAliasTexParameters();
    return texture;
}

void ColoringNode::listenToTouches(std::function<bool()> ignoresOutside)
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The function is captured by value, because the listener outlives this call.
    listener->onTouchBegan = [this, ignoresOutside](engine::Touch* touch, engine::Event*) {
        // The corner test runs only when the function asks for it.
        if (ignoresOutside() && !insideLineframe(touch->getLocation())) return false;
        // The touch is claimed, and so swallowed, only when something was coloured; on the outline
        // or a repeated area it goes on to other listeners.
        return coloring(touch->getLocation());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
