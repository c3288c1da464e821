#pragma once

#include "engine/armature/ArmatureData.h"

namespace engine {

class Node;

// The node showing a data display: a sprite of the display's frame name. Null (and one log line) when the
// sprite-frame cache does not know the name.
Node* createSpriteDisplay(const DisplayData& data);

} // namespace engine
