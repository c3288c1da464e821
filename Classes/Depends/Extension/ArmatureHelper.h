#pragma once

#include <string>

#include "engine/armature/BaseData.h"
#include "engine/math/Vec2.h"

namespace engine {
class Armature;
class Bone;
class Sprite;
} // namespace engine

// Bone look-ups in a skeletal animation. A bone the armature does not have is logged once per call and
// gives a neutral answer (an identity record, the armature's origin, an empty name, no sprite).
class ArmatureHelper {
public:
    // The bone's transform record relative to the armature (x, y: its position in the armature's space).
    static engine::BaseData getBoneWorldInfo(engine::Armature* armature, const std::string& name);
    static engine::Vec2 getBonePoint(engine::Armature* armature, const std::string& name);
    // getBonePoint in world space.
    static engine::Vec2 getBoneWorlPoint(engine::Armature* armature, const std::string& name);
    // The frame name of the bone's first display.
    static std::string getBoneName(engine::Armature* armature, const std::string& name);
    // A new sprite of that frame at the bone's world point, for the caller to add somewhere.
    static engine::Sprite* getBoneSprite(engine::Armature* armature, const std::string& name);
    // The bone of that name; when there is none, a new one added under `parentName`, taking the parent's
    // z-order when that bone exists.
    static engine::Bone* getBone(engine::Armature* armature, const std::string& name, const std::string& parentName);

private:
    // The bone, or null (logged).
    static engine::Bone* _findBone(engine::Armature* armature, const std::string& name);
};
