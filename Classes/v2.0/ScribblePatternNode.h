#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "v2.0/ScribbleNode.h"

class ScribblePattern;

// A painting canvas whose strokes land only where a pattern picture shows the chosen pattern colour (its
// stamper is a ScribblePattern). Keeps the pattern picture's pixels for looking colours up. The canvas
// picture blends with premultiplied alpha.
class ScribblePatternNode : public ScribbleNode {
public:
    static ScribblePatternNode* create(const engine::Size& size);

    bool init(const engine::Size& size) override;

    // The picture of `path`, sampled by nearest texel and placed at `position` (canvas picture space; the
    // canvas centre when not given), becomes the pattern, and its pixels are loaded. False, with the old
    // pattern kept, when the picture cannot be loaded.
    bool setPattern(const std::string& path, const engine::Vec2& position);
    bool setPattern(const std::string& path);
    void setTolerance(int tolerance);
    using ScribbleNode::useTarget;
    // Strokes paint this flat colour (components 0 to 1).
    bool useTarget(const engine::Color4F& color);
    bool setPatternColor(const engine::Color4F& color);

    engine::Image* getPatternImage() const { return m_pPatternImage.get(); }

protected:
    ScribblePatternNode();
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    ScribblePattern* patternScribble() const;

    engine::RefPtr<engine::Image> m_pPatternImage;
};
