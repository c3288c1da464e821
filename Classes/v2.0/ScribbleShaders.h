#pragma once

// Fragment shaders of the brush stampers. They pair with the engine's position-texture-colour vertex shader
// (engine::shaders::kPositionTextureColorVert) and sample the target (and shape) picture under each brush
// fragment: the brush quad's top-left corner lies at v_texCoord_target inside the positioning picture, in
// points with y downwards, so v_texCoord_target + v_texCoord * v_texSize_brush is the fragment's place there.

// Stamping in batches: the fragment shaders' batch forms (ScribbleUtil::batchStampShader) read
// v_texCoord_target as a varying, which this vertex shader feeds from the stamp position the renderer gives
// all four corners of each stamp's quad (a_quadValue); otherwise it is the engine's position-texture-colour
// shader. Equal on all corners, the varying reaches every fragment as it was given.
inline constexpr const char* ScribbleStampBatch_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec2 a_quadValue;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying highp vec2 v_texCoord_target;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texCoord_target = a_quadValue;
}
)";

// Scribble: paints the target picture's colour through the brush.
inline constexpr const char* ScribbleShader_frag = R"(
#ifdef GL_ES
precision highp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;

void main()
{
    vec4 b = texture2D(s_texture_brush, v_texCoord);
    if (b.a <= f_alpha_value_brush)
        discard;

    vec2 tc = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
    vec4 t = texture2D(s_texture_target, tc);
    if (t.a < f_alpha_value_target)
        discard;

    vec4 c = v_fragmentColor * t;
    if (anti_aliasing_brush == 1)
        c = c * b.a;

    if (v_solid_brush != 0)
        gl_FragColor = c;
    else
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";

// ScribbleShape: paints the target picture or a flat colour, only where the shape picture is not transparent.
inline constexpr const char* ScribbleShapeShader_frag = R"(
#ifdef GL_ES
precision highp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform sampler2D s_texture_shape;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_shape;
uniform vec2 v_texCoord_target;
uniform vec4 v_color_target;
uniform int v_taret_type_color;
uniform float f_alpha_value_brush;
uniform int v_solid_brush;
uniform int anti_aliasing_brush;

void main()
{
    vec4 b = texture2D(s_texture_brush, v_texCoord);
    if (b.a <= f_alpha_value_brush)
        discard;

    vec2 place = v_texCoord_target + v_texCoord * v_texSize_brush;
    vec4 t = v_color_target;
    if (v_taret_type_color == 0)
        t = texture2D(s_texture_target, place / v_texSize_target);

    vec4 s = texture2D(s_texture_shape, place / v_texSize_shape);
    if (s.a == 0.0)
        discard;

    vec4 c = t;
    if (anti_aliasing_brush == 1)
        c = c * b.a;
    c = c * v_fragmentColor;

    if (v_solid_brush != 0) {
        gl_FragColor = c;
    } else {
        float r = distance(v_texCoord, vec2(0.0, 0.0));
        gl_FragColor = vec4(c.r, c.g, c.b, c.a * r / 2.0);
    }
}
)";
