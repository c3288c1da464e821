#pragma once

// Fragment shader of the region colouring nodes (pairs with the engine's position-texture-colour vertex
// shader, drawing the template). It keeps only template texels of the touched colour (channels within 1/255)
// and paints them the start colour, or a gradient from the start to the end colour across the area's bounding
// box, read from the bounds texture at (red, green) of the texel: bounds red/green = minimum/maximum x,
// blue/alpha = minimum/maximum y, as fractions of the template size (rows from the top). An area without
// extent along the gradient (one pixel wide or high) takes the start colour.
inline constexpr const char* Coloring_frag = R"(
#ifdef GL_ES
precision highp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform vec4 v_start_color;
uniform vec4 v_end_color;
uniform vec4 v_touched_color;
uniform int i_color_model;
uniform int i_need_coloring_black_target;
uniform sampler2D s_texture_shape;
uniform sampler2D s_texture_shape_bounds;
uniform vec2 v_texture_shape_size;

const int kColorModelPlat = 0;
const int kColorModelSmoothH = 1;
const int kColorModelSmoothV = 2;
const int kColorModelSmoothP = 3;

bool sameColour(vec3 a, vec3 b)
{
    vec3 d = abs(a - b);
    float tolerance = 1.0 / 255.0 + 0.0001;
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

// (value - low) / (high - low), 0 for an empty span.
float share(float value, float low, float high)
{
    float span = high - low;
    return span == 0.0 ? 0.0 : (value - low) / span;
}

void main()
{
    if (i_need_coloring_black_target == 0 && sameColour(v_touched_color.rgb, vec3(0.0)))
        discard;
    vec4 t = texture2D(s_texture_shape, v_texCoord);
    if (!sameColour(t.rgb, v_touched_color.rgb))
        discard;
    if (i_color_model == kColorModelPlat || v_start_color == v_end_color) {
        gl_FragColor = v_start_color;
        return;
    }

    vec4 b = texture2D(s_texture_shape_bounds, t.rg);
    vec3 d = v_end_color.rgb - v_start_color.rgb;
    vec2 p = v_texCoord;
    float f = 0.0;
    if (i_color_model == kColorModelSmoothH) {
        f = share(p.x, b.r, b.g);
    } else if (i_color_model == kColorModelSmoothV) {
        f = share(p.y, b.b, b.a);
    } else if (i_color_model == kColorModelSmoothP) {
        vec2 A = vec2(b.r, b.b) * v_texture_shape_size;
        vec2 B = vec2(b.g, b.a) * v_texture_shape_size;
        vec2 P = p * v_texture_shape_size;
        vec2 AB = B - A;
        vec2 Q = A;
        if (abs(AB.x) >= 0.00000001 || abs(AB.y) >= 0.00000001)
            Q = A + AB * (dot(P - A, AB) / dot(AB, AB));
        if (AB.x >= AB.y)
            f = share(Q.x / v_texture_shape_size.x, b.r, b.g);
        else
            f = share(Q.y / v_texture_shape_size.y, b.b, b.a);
    }
    gl_FragColor = vec4(v_start_color.rgb + d * f, 1.0);
}
)";
