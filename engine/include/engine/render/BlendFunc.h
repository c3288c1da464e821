#pragma once

#include "engine/render/GL.h"

namespace engine {

// A blend pair: source and destination factors of glBlendFunc.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    // (ONE, ZERO): blending is switched off.
    static const BlendFunc DISABLE;
    // (ONE, ONE_MINUS_SRC_ALPHA): over-blending of premultiplied colour.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): over-blending of straight colour.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // (SRC_ALPHA, ONE).
    static const BlendFunc ADDITIVE;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    constexpr bool isDisabled() const { return src == GL_ONE && dst == GL_ZERO; }
};

inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};

} // namespace engine
