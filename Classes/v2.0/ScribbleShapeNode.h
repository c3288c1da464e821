#pragma once

#include <string>

#include "engine/math/Color.h"
#include "v2.0/ScribbleNode.h"

class ScribbleShape;

// A painting canvas whose strokes land only where its shape mask is not transparent, and that can paint one
// flat colour instead of a target picture. Its stamper is a ScribbleShape; the canvas picture blends with
// premultiplied alpha.
class ScribbleShapeNode : public ScribbleNode {
public:
    static ScribbleShapeNode* create(const engine::Size& size);

    bool init(const engine::Size& size) override;

    // The picture of `path`, placed at `position` (the canvas centre when not given), becomes the shape.
    // False when it cannot be loaded (the shape is then unchanged).
    bool setShape(const std::string& path, const engine::Vec2& position);
    bool setShape(const std::string& path);
    // Strokes paint this colour (components 0 to 1) instead of a target picture.
    bool useTargetColor(const engine::Color4F& color);

protected:
    ScribbleShapeNode();
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    ScribbleShape* shapeScribble() const;
};
