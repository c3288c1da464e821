#pragma once

#include <string>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine::ui::picture {

// The picture `name` as a frame: a file's whole texture, or a frame of the sprite-frame cache. Null for an
// empty name (silently) and for one that cannot be found (one log line).
SpriteFrame* load(const std::string& name, TextureResType type);

// Shows `frame` on `renderer` with the cap insets; a null frame hides the renderer. Returns the picture's
// size (zero without one).
Size show(Scale9Sprite* renderer, SpriteFrame* frame, const Rect& capInsets);

// Centres the picture in a widget of `size`. Nine-slice: stretched to the size; otherwise scaled to it, or
// at its own size when `natural`. `zoom` multiplies the scale (press zoom).
void fit(Scale9Sprite* renderer, const Size& size, bool scale9, bool natural, float zoom = 1.0f);

} // namespace engine::ui::picture
