/*
 * Defines the shared constants of the math types: zero values, anchors, identities and named
 * colours. Unless their constructors allow constant initialisation, static initialisers in other
 * source files must not read them, as the order between files is unspecified.
 */
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

namespace engine {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ONE{1.0f, 1.0f};
// Anchors are fractions of width and height, with y = 0 at the bottom and y = 1 at the top.
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};
const Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform AffineTransform::IDENTITY{};
// Relies on default construction producing the identity, as do the Mat4 builders that set only
// some elements.
const Mat4 Mat4::IDENTITY{};

// Byte colours run from 0 to 255 and the Color4F set from 0 to 1, so a changed shade needs editing
// in all three groups.
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};

const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::RED{255, 0, 0, 255};
const Color4B Color4B::GREEN{0, 255, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};
const Color4B Color4B::YELLOW{255, 255, 0, 255};
const Color4B Color4B::MAGENTA{255, 0, 255, 255};
const Color4B Color4B::ORANGE{255, 127, 0, 255};
const Color4B Color4B::GRAY{166, 166, 166, 255};

const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};
const Color4F Color4F::RED{1, 0, 0, 1};
const Color4F Color4F::GREEN{0, 1, 0, 1};
const Color4F Color4F::BLUE{0, 0, 1, 1};
const Color4F Color4F::YELLOW{1, 1, 0, 1};
const Color4F Color4F::MAGENTA{1, 0, 1, 1};
const Color4F Color4F::ORANGE{1, 0.5f, 0, 1};
// Matches the byte grey only approximately: 166 / 255 is about 0.651.
const Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1};

} // namespace engine
