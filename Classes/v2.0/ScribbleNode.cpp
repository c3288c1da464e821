/*
 * Paints with a brush into a render texture that is the node's child and so shows on screen. The
 * constructor installs the stamper before init makes the canvas; brush and target calls then only
 * configure the stamper, while stroke calls hand it the canvas to draw into. Target pictures are
 * kept by path, so a later switch back to one finds it already loaded. Whole sprites can also be
 * drawn into the canvas directly, bypassing brush and target.
 */
#include "v2.0/ScribbleNode.h"

#include <cmath>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace {
// The brush picture of `path` scaled by `scale`, drawn into a nearest-sampled texture of its own. The copy
// is drawn upside down so that its rows lie top first, as in a texture loaded from a file.
engine::Texture2D* scaledBrush(engine::Sprite* picture, float scale)
{
    const engine::Size size = picture->getContentSize();
    picture->setScale(scale);
    // The sprite is anchored in its middle, so half the scaled size puts its lower left corner on
    // the copy's corner: a 100 x 60 picture at scale 0.5 is centred at (25, 15) in a 50 x 30 copy.
    picture->setPosition(size.width * scale / 2, size.height * scale / 2);
    picture->setFlippedY(true);
    // A copy smaller than one pixel cannot be made (the render texture logs it).
    engine::RenderTexture* copy =
        engine::RenderTexture::create(static_cast<int>(size.width * scale), static_cast<int>(size.height * scale),
                                      engine::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    // The casts above cut fractions off, so a side of 9 at scale 0.1 becomes 0. The null travels
    // through brushTexture to useBrush, which then keeps the old brush.
    if (!copy) return nullptr;
    engine::Texture2D* texture = copy->getSprite()->getTexture();
    texture->setAliasTexParameters();
    copy->begin();
    // With the identity as parent transform, only the scale, position and flip set above place the
    // picture.
    picture->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
    copy->end();
    return texture;
}

engine::Texture2D* brushTexture(const std::string& path, float scale)
{
    // A scale of 1.0005 counts as 1 and takes the texture cache's shared texture; 0.5 goes through
    // a copy, which leaves the cached picture's sampling alone.
    if (std::fabs(scale - 1.0f) > 0.001f) {
        engine::Sprite* picture = AssetCheck::loadSprite(path);
        return picture ? scaledBrush(picture, scale) : nullptr;
    }
    return AssetCheck::exists(path) ? engine::Director::getInstance()->getTextureCache()->addImage(path) : nullptr;
}
} // namespace

ScribbleNode* ScribbleNode::create(const engine::Size& size) { return engine::createWithInit<ScribbleNode>(size); }

ScribbleNode::ScribbleNode() { installScribble(std::make_unique<Scribble>(engine::Sprite::create())); }

ScribbleNode::~ScribbleNode() = default;

void ScribbleNode::installScribble(std::unique_ptr<Scribble> scribble)
{
    // Deriving canvases call this again from their constructors, which replaces the plain stamper
    // of the base constructor; whatever was set on the old stamper is lost with it. The stamper
    // arrives fully built, so the virtual setBrushShader reaches the override that picks its own
    // program.
    m_pScribble = std::move(scribble);
    m_pScribble->setBrushShader();
    m_pScribble->setBrushType(0);
    m_pScribble->setTargetSolid(true, 1.0f);
}

bool ScribbleNode::init(const engine::Size& size)
{
    if (!engine::Node::init()) return false;
    // The size is kept as given while the canvas below is cut to whole pixels, so a whole-numbered
    // size keeps canvasCentre exact.
    m_CanvasSize = size;
    m_pCanvas = MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_pCanvas) return false;
    addChild(m_pCanvas.get(), 0);
    setContentSize(size);
    return true;
}

engine::Vec2 ScribbleNode::canvasCentre() const { return engine::Vec2(m_CanvasSize.width / 2, m_CanvasSize.height / 2); }

// ---- brush ----

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type, float scale)
{
    engine::log("Warning: Dot use this function frequently");
    if (path.empty()) return false;
    // Everything that can fail is done before the stamper is touched, so brush and type change
    // together or not at all.
    engine::Texture2D* texture = brushTexture(path, scale);
    if (!texture) {
        engine::logLevel(engine::LogLevel::Error, "brush is null");
        return false;
    }
    m_pScribble->setBrush(texture);
    m_pScribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type)
{
    m_pScribble->setBrushType(type);
    return true;
}

void ScribbleNode::setAntiAliasingBrush(bool antiAliasing) { m_pScribble->setAntiAliasingBrush(antiAliasing); }

void ScribbleNode::setBrushAlphaTestValue(float value) { m_pScribble->setBrushAlphaTestValue(value); }

bool ScribbleNode::setBrushSolid(bool solid, float rate)
{
    m_pScribble->setTargetSolid(solid, rate);
    return true;
}

// ---- target ----

bool ScribbleNode::addTarget(const std::string& path, const engine::Vec2& position)
{
    // A path already kept succeeds here without a reload, and `position` is then not looked at.
    if (m_Targets.at(path)) return true;
    engine::Sprite* picture = AssetCheck::loadSprite(path);
    if (!picture) return false;
    picture->setPosition(position);
    m_Targets.insert(path, picture);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path) { return addTarget(path, canvasCentre()); }

bool ScribbleNode::useTarget(const std::string& path, const engine::Vec2& position)
{
    // The position is passed twice on purpose: addTarget uses it only for a newly loaded picture,
    // the second call also moves one kept before. A picture added at (10, 10) and used with (50,
    // 50) ends at (50, 50).
    return addTarget(path, position) && useTarget(m_Targets.at(path), position);
}

bool ScribbleNode::useTarget(const std::string& path) { return addTarget(path) && useTarget(m_Targets.at(path)); }

bool ScribbleNode::useTarget(engine::Sprite* sprite, const engine::Vec2& position)
{
    if (!sprite) return false;
    // This moves the given sprite itself, so a kept picture stays at the new place for later calls
    // that give only its path.
    sprite->setPosition(position);
    return useTarget(sprite);
}

bool ScribbleNode::useTarget(engine::Sprite* sprite)
{
    if (!sprite) return false;
    m_pScribble->setTarget(sprite);
    return true;
}

// ---- canvas ----

void ScribbleNode::antiAliasing() { m_pScribble->antiAliasing(m_pCanvas.get()); }

void ScribbleNode::disAntiAliasing() { m_pScribble->disAntiAliasing(m_pCanvas.get()); }

bool ScribbleNode::resetCanvas()
{
    // Opacity and colour belong to the sprite showing the canvas, not to its pixels; without
    // resetting them, new strokes would still appear faded or tinted after the clear. Brush and
    // targets stay as they are.
    engine::Sprite* picture = m_pCanvas->getSprite();
    picture->setOpacity(255);
    picture->setColor(engine::Color3B(255, 255, 255));
    m_pCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

// ---- painting ----

void ScribbleNode::paint(engine::Sprite* sprite)
{
    if (!sprite) return;
    m_pCanvas->begin();
    // The sprite needs no parent: the identity transform makes its own position count from the
    // canvas's bottom-left corner.
    sprite->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
    m_pCanvas->end();
}

void ScribbleNode::paint(const std::string& path)
{
    engine::Sprite* picture = AssetCheck::loadSprite(path);
    if (!picture) return;
    // The fresh sprite lies at (0, 0); anchored in its middle, it would show only its upper right
    // quarter on the canvas.
    picture->setAnchorPoint(engine::Vec2::ZERO);
    paint(picture);
}

void ScribbleNode::paint(const engine::Vec2& point) { m_pScribble->paint(m_pCanvas.get(), point); }

void ScribbleNode::paint(const engine::Vec2& from, const engine::Vec2& to) { m_pScribble->paint(m_pCanvas.get(), from, to); }

void ScribbleNode::paint(const std::vector<engine::Vec2>& points) { m_pScribble->paint(m_pCanvas.get(), points); }
