#pragma once

#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class ParticleSystemQuad;
namespace ui {
class ActionTimeline;
}
} // namespace engine

// The scenes' loaders of the files that are not plain pictures: editor layouts with their timelines and
// particle effects. A missing file is reported as a missing asset (AssetCheck) and gives null.
class SceneFiles {
public:
    // The layout's node tree after its layout pass; not added anywhere.
    static engine::Node* loadLayout(const std::string& file);
    // The layout's timeline, not playing yet.
    static engine::ui::ActionTimeline* loadTimeline(const std::string& file);
    // A particle effect from the property list, added to the parent at the position and z-order.
    static engine::ParticleSystemQuad* addParticle(engine::Node* parent, const std::string& plist,
                                                   const engine::Vec2& position, int zOrder = 0);
};
