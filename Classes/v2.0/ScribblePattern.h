#pragma once

#include "engine/math/Color.h"
#include "v2.0/Scribble.h"

// The stamper of the colouring-book canvases: every stamped pixel must also fall on one chosen colour of a
// pattern picture (a region map whose closed areas carry colours of their own), so a stroke stays inside one
// area. Paints a target picture or a flat colour. Stamps are positioned against the pattern (getTarget()
// returns it); the target picture is expected to lie exactly over the pattern.
class ScribblePattern : public Scribble {
public:
    explicit ScribblePattern(engine::Sprite* brush);

    void setBrushShader() override;
    // Scribble's rule, then the stamps paint the target picture.
    void setTarget(engine::Sprite* target) override;
    // The pattern, against which stamps are positioned.
    engine::Sprite* getTarget() const override { return m_pPattern.get(); }

    // A sprite with the held pattern's texture changes nothing; otherwise it becomes the pattern (retained).
    void setPattern(engine::Sprite* pattern);
    engine::Sprite* getPattern() const { return m_pPattern.get(); }
    // The sprite's texture is sampled by nearest texel (region colours never blend) and bound with its size.
    void setPatternTexture(engine::Sprite* pattern);
    // Colour steps (0 to 255) by which a pattern texel may differ from the chosen colour; at least 1 applies.
    void setTolerance(int tolerance);
    // The stamps paint this colour, its components as given.
    void setTarget(const engine::Color4F& color);
    // The region colour that takes paint (components 0 to 1).
    void setPatternColor(const engine::Color4F& color);

protected:
    bool canStamp() const override;

    engine::RefPtr<engine::Sprite> m_pPattern;

private:
    bool m_bTargetColor = false;
    mutable bool m_bReportedNoPattern = false;
};
