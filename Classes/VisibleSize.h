#pragma once

#include "engine/math/Size.h"

// The whole visible screen in design points, after the design fit: written once at launch (GameApp), read by
// every layout. Zero before.
extern engine::Size visibleSize;
