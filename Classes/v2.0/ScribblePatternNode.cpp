/*
 * Couples a painting canvas with a pattern stamper and keeps the pattern in two forms: a sprite
 * whose texture the shader samples, and an image whose pixels can be read in memory. Colours and
 * tolerance are passed on to the stamper, while strokes run through the inherited paint calls.
 */
#include "v2.0/ScribblePatternNode.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "v2.0/PictureFile.h"
#include "v2.0/ScribblePattern.h"

ScribblePatternNode* ScribblePatternNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribblePatternNode>(size);
}

ScribblePatternNode::ScribblePatternNode()
{
    // The base constructor has already installed a plain stamper; replacing it here, before init
    // or any setter can run, is what makes the unchecked cast in patternScribble valid.
    installScribble(std::make_unique<ScribblePattern>(engine::Sprite::create()));
}

bool ScribblePatternNode::init(const engine::Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    // The shader multiplies all four components by the pattern's alpha, so the canvas holds
    // premultiplied colour; ordinary alpha blending would apply alpha a second time and darken
    // soft edges.
    getCanvas()->getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

// The constructor installs a ScribblePattern and nothing replaces it.
ScribblePattern* ScribblePatternNode::patternScribble() const { return static_cast<ScribblePattern*>(getScribble()); }

bool ScribblePatternNode::setPattern(const std::string& path, const engine::Vec2& position)
{
    engine::Sprite* pattern = AssetCheck::loadSprite(path);
    // Both forms must load before either member changes, so a failure of one leaves the old
    // pattern and its old pixels together.
    engine::Image* pixels = pattern ? PictureFile::loadRGBA(path) : nullptr;
    if (!pixels) return false;
    pattern->getTexture()->setAliasTexParameters();
    pattern->setPosition(position);
    patternScribble()->setPattern(pattern);
    m_pPatternImage = pixels;
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path) { return setPattern(path, canvasCentre()); }

void ScribblePatternNode::setTolerance(int tolerance) { patternScribble()->setTolerance(tolerance); }

bool ScribblePatternNode::useTarget(const engine::Color4F& color)
{
    patternScribble()->setTarget(color);
    return true;
}

bool ScribblePatternNode::setPatternColor(const engine::Color4F& color)
{
    patternScribble()->setPatternColor(color);
    return true;
}
