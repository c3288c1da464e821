#pragma once

#include "engine/math/Color.h"
#include "v2.0/Scribble.h"

// The stamper of the colouring canvases: paints the target picture or one flat colour, and only where its
// shape mask is not transparent. Stamps are positioned against the shape (getTarget() returns it).
class ScribbleShape : public Scribble {
public:
    // As Scribble's; no shape.
    explicit ScribbleShape(engine::Sprite* brush);

    void setBrushShader() override;
    // Scribble's rule, then the stamps paint the target picture (also when the target did not change).
    void setTarget(engine::Sprite* target) override;
    // The shape, against which stamps are positioned.
    engine::Sprite* getTarget() const override { return m_pShape.get(); }

    // The stamps paint this colour, its components as given.
    void setTarget(const engine::Color4F& color);
    // A sprite with the current shape's texture changes nothing; otherwise it becomes the shape (null: none)
    // and its texture is bound.
    void setShape(engine::Sprite* shape);
    // Binds the sprite's texture and size as the shape's (null sets nothing).
    void setShapeTexture(engine::Sprite* shape);

protected:
    bool canStamp() const override;

    engine::RefPtr<engine::Sprite> m_pShape;

private:
    bool m_bTargetColor = false;
};
