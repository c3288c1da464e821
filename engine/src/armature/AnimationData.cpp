/*
 * Finds bones and movements by name with a linear search: the first match wins, and null means
 * none. The pointers refer to vector elements and last only as long as those.
 */
#include "engine/armature/AnimationData.h"

namespace engine {

const MovementBoneData* MovementData::getMovementBoneData(const std::string& boneName) const
{
    for (const MovementBoneData& bone : bones)
        if (bone.name == boneName) return &bone;
    return nullptr;
}

const MovementData* AnimationData::getMovement(const std::string& movementName) const
{
    for (const MovementData& movement : movements)
        if (movement.name == movementName) return &movement;
    return nullptr;
}

} // namespace engine
