/*
 * Looks up a bone's displays by index and an armature's bones by name, giving null on a miss and
 * otherwise a pointer into the owner's list.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

const DisplayData* BoneData::getDisplayData(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= displays.size()) return nullptr;
    return &displays[static_cast<std::size_t>(index)];
}

const BoneData* ArmatureData::getBoneData(const std::string& boneName) const
{
    for (const BoneData& bone : bones)
        if (bone.name == boneName) return &bone;
    return nullptr;
}

} // namespace engine
