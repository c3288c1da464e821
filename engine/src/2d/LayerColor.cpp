/*
 * Draws one rectangle of uniform colour, by default as large as the visible area. The factories
 * end in the three-argument initWithColor(), which stores colour and opacity on the node; draw()
 * then uses the displayed values, so a cascading parent tints and fades the rectangle too.
 */
#include "engine/2d/LayerColor.h"

#include <new>

#include "engine/2d/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
template <typename... Args>
LayerColor* createInitialised(LayerColor* layer, Args... args)
{
    // A failed allocation or a failed init ends at the delete below; deleting null does nothing.
    if (layer && layer->initWithColor(args...)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}
} // namespace

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    return createInitialised(new (std::nothrow) LayerColor(), color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createInitialised(new (std::nothrow) LayerColor(), color, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size size = Director::getInstance()->getVisibleSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    setColor(Color3B(color));
    setOpacity(color.a);
    // Has to follow Layer::init(), which sets the size to the visible area and would overwrite
    // this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t)
{
    if (_contentSize.width <= 0.0f || _contentSize.height <= 0.0f) return;
    const Color4B color(_displayedColor, _displayedOpacity);
    const float w = _contentSize.width, h = _contentSize.height;
    // Corners run top left, bottom left, top right, bottom right, in node space; the transform
    // passed along places them.
    const Quad quad{{{0.0f, h, 0.0f}, color, {}}, {{0.0f, 0.0f, 0.0f}, color, {}}, {{w, h, 0.0f}, color, {}},
                    {{w, 0.0f, 0.0f}, color, {}}};
    renderer->addQuads(_globalZOrder, DrawState{nullptr, _glProgramState, _blendFunc}, &quad, 1, transform);
}

std::string LayerColor::getDescription() const { return "<LayerColor | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
