#pragma once

#include "engine/2d/Layer.h"

// A modal award: over a dark veil a bar grows, a trophy pops up with a sound, a glow pulses behind it, the
// title falls in with a bounce, a ribbon flutters and ribbon particles fall; 3 s after the title lands (5.6 s
// from creation) the layer removes itself. It takes every touch while shown.
class CongratulationLayer : public engine::Layer {
public:
    static constexpr const char* kGlowPicture = "content/award/light.png";
    static constexpr const char* kTrophyPicture = "content/award/trophy0.png";
    static constexpr const char* kTitlePicture = "content/award/text_c.png";
    static constexpr const char* kBarPicture = "content/award/bar.png";
    static constexpr const char* kRibbonPicture = "content/award/ribbon.png";
    static constexpr const char* kRibbonParticle = "particle/ribbon0.plist";
    static constexpr const char* kSound = "congratulations.mp3";
    static constexpr float kTitleLandingY = 450.0f;
    static constexpr float kStayAfterLanding = 3.0f;

    CongratulationLayer() = default;
    bool init() override;
    void onEnter() override { Layer::onEnter(); }

private:
    void _popTrophy(engine::Node* trophy, engine::Node* glow, engine::Node* title);
    void _dropTitle(engine::Node* glow, engine::Node* title);
    void _flutter();
};
