#pragma once

// Fragment shader of the pattern stamper (pairs with the engine's position-texture-colour vertex shader). A
// brush fragment lands only where the pattern picture under it shows the chosen region colour: the pattern
// texel's colour (premultiplied, as textures hold it) must match v_pattern_color scaled by the texel's alpha in
// each of red, green and blue within max(1/255, f_tolerance), and fully transparent texels never take paint.
// The paint is the target picture (v_taret_type_color 0) or the flat colour v_color_target (1), scaled by the
// pattern texel's alpha.
inline constexpr const char* ScribblePatternShader_frag = R"(
#ifdef GL_ES
precision highp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform float f_alpha_value_brush;
uniform int anti_aliasing_brush;
uniform vec2 v_texCoord_target;
uniform sampler2D s_texture_pattern;
uniform vec2 v_texSize_pattern;
uniform vec4 v_pattern_color;
uniform float f_tolerance;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
uniform vec4 v_color_target;
uniform int v_taret_type_color;

void main()
{
    vec4 b = texture2D(s_texture_brush, v_texCoord);
    if (b.a <= f_alpha_value_brush)
        discard;

    vec2 place = v_texCoord_target + v_texCoord * v_texSize_brush;
    vec4 p = texture2D(s_texture_pattern, place / v_texSize_pattern);
    // The small margin keeps whole colour steps from failing on float rounding.
    float tolerance = max(1.0 / 255.0, f_tolerance) + 0.0001;
    vec3 difference = abs(p.rgb - v_pattern_color.rgb * p.a);
    if (difference.r > tolerance || difference.g > tolerance || difference.b > tolerance)
        discard;
    if (p.a == 0.0)
        discard;

    vec4 c = v_color_target;
    if (v_taret_type_color == 0)
        c = texture2D(s_texture_target, clamp(place / v_texSize_target, 0.0, 1.0));
    if (anti_aliasing_brush == 1)
        c = c * b.a;
    gl_FragColor = c * p.a * v_fragmentColor;
}
)";
