#pragma once

#include <string>
#include <vector>

#include "engine/armature/BaseData.h"

namespace engine {

// One picture a bone can show: a sprite frame of the armature's sheets, placed on the bone by its skin data.
struct DisplayData {
    std::string displayName; // sprite-frame name ("" for a node display added by code)
    BaseData skinData;       // the display's transform relative to its bone
};

// A bone of an armature definition: its place in the hierarchy, its draw order, its rest transform (relative to
// its parent bone) and the pictures it can show.
struct BoneData {
    std::string name;
    std::string parentName; // "" for a top bone
    int zOrder = 0;
    BaseData rest;
    std::vector<DisplayData> displays;

    // The display of that index, null when there is none.
    const DisplayData* getDisplayData(int index) const;
};

// An armature definition: its bones in file order (parents need not come first).
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;

    const BoneData* getBoneData(const std::string& boneName) const;
};

} // namespace engine
