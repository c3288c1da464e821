/*
 * Two vertex shaders put vertices through u_MVPMatrix and hand colour, and in one case texture
 * coordinates, to four fragment shaders. Varyings must match by name and type within a pair, or
 * the program fails to link.
 */
#pragma once

// Sources of the built-in programs. Custom fragment shaders pair with kPositionTextureColorVert and read
// the varyings v_fragmentColor (vertex colour) and v_texCoord.
namespace engine::shaders {

// Vertex positions have three components; GL fills in w = 1, so the matrix's translation applies.
inline constexpr const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Writes no v_texCoord, so of the fragment shaders here only kColorFrag links with it.
inline constexpr const char* kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

inline constexpr const char* kTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

inline constexpr const char* kColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// The test reads the texel's alpha before tinting, so fading the vertex colour leaves the cut-out
// shape unchanged. The bound is inclusive: at 0.5, a texel of alpha 0.5 is dropped. Discarded
// fragments also leave depth and stencil untouched.
inline constexpr const char* kAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alpha_value)
        discard;
    gl_FragColor = v_fragmentColor * texel;
}
)";

// Only the texture's alpha is used, as coverage; rgb is not scaled by it.
inline constexpr const char* kLabelFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

} // namespace engine::shaders
