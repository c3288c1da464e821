// Renderer benchmarks: a frame of 60 textured quads drawn by hand-written GL against the same frame queued
// through the Renderer and drawn as a scene of sprites, the transparent-pixel count against a plain copy
// of the same buffer, and a brush stroke stamped into a canvas by the stampers against the same stroke drawn
// by hand-written GL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "v2.0/Scribble.h"
#include "v2.0/ScribbleShape.h"
#include "v2.0/ScribbleShaders.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;
constexpr int kQuads = 60;
constexpr int kQuadSize = 128;

// The same 60 quads in two forms. The hand-written path uploads `worldQuads` as they are, while
// the Renderer gets `localQuads` with `transforms`, so whatever applying the transforms costs
// falls inside its timed loop.
struct FrameScene {
    RefPtr<Texture2D> texture;
    std::vector<Quad> localQuads;  // node space
    std::vector<Mat4> transforms;  // node to world
    std::vector<Quad> worldQuads;  // the same in world space
    Mat4 projection;

    // On failure `texture` may stay null, which is what the benchmarks test before they draw.
    bool init()
    {
        GLContext* context = GLContext::shared();
        if (!context || !context->resize(kScreenWidth, kScreenHeight)) return false;
        context->bindScreen();
        std::vector<std::uint8_t> pixels(kQuadSize * kQuadSize * 4);
        for (int i = 0; i < kQuadSize * kQuadSize; ++i) {
            // Premultiplied: colour never above alpha; every seventh texel transparent.
            std::uint8_t alpha = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 200);
            // Texel 1 becomes (37, 100, 66, 200), texel 6 has its red cut from 222 to 200, and
            // texel 7 is (0, 0, 0, 0).
            pixels[i * 4 + 0] = static_cast<std::uint8_t>(std::min<int>((i * 37) % 256, alpha));
            pixels[i * 4 + 1] = static_cast<std::uint8_t>(alpha / 2);
            pixels[i * 4 + 2] = static_cast<std::uint8_t>(alpha / 3);
            pixels[i * 4 + 3] = alpha;
        }
        texture = Texture2D::createWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, kQuadSize, kQuadSize);
        if (!texture) return false;
        texture->setAntiAliasTexParameters();
        projection = projection::perspective(Size(kScreenWidth, kScreenHeight));
        for (int i = 0; i < kQuads; ++i) {
            Quad q;
            const float s = kQuadSize;
            const Color4B white(255, 255, 255, 255);
            q.tl = {{0, s, 0}, white, {0, 0}};
            q.bl = {{0, 0, 0}, white, {0, 1}};
            q.tr = {{s, s, 0}, white, {1, 0}};
            q.br = {{s, 0, 0}, white, {1, 1}};
            localQuads.push_back(q);
            // The remainders keep each quad wholly on the screen: x stays below 960 - 128 = 832
            // and y below 640 - 128 = 512. Quad 9 lands at (873 % 832, 549 % 512) = (41, 37).
            Mat4 t = Mat4::translation(float((i * 97) % (kScreenWidth - kQuadSize)),
                                       float((i * 61) % (kScreenHeight - kQuadSize)), 0.0f);
            transforms.push_back(t);
            Quad w = q;
            // Moves the four corners into world space once, before any timing.
            for (Vertex* v : {&w.tl, &w.bl, &w.tr, &w.br}) v->position = t.transformPoint(v->position);
            worldQuads.push_back(w);
        }
        return true;
    }
};

FrameScene& scene()
{
    static FrameScene s;
    // A static, so the set-up runs once and is not tried again after a failure. Its result is
    // dropped because callers look at `texture` instead.
    static bool ready = s.init();
    (void)ready;
    return s;
}

void clearScreen()
{
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The baseline: one buffer upload and one draw call for the 60 quads, with all the state it needs
// set again in each frame.
void BM_RawGLFrame(benchmark::State& state)
{
    FrameScene& s = scene();
    if (!s.texture) {
        state.SkipWithError("no GL context");
        return;
    }
    // Takes the program from the engine's cache, so the baseline draws with an engine shader
    // rather than one of its own.
    GLuint program = GLProgramCache::getInstance()->getGLProgram(GLProgram::TEXTURE_COLOR)->getProgram();
    GLint mvp = glGetUniformLocation(program, GLProgram::UNIFORM_NAME_MVP_MATRIX);
    GLint sampler = glGetUniformLocation(program, GLProgram::UNIFORM_NAME_TEXTURE);
    // Each quad becomes two triangles sharing the edge between vertices 1 and 2; quad 1 gets 4, 5,
    // 6, 6, 5, 7. The highest index is 239, well within 16 bits.
    std::vector<std::uint16_t> indices;
    for (int q = 0; q < kQuads; ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    for (auto _ : state) {
        clearScreen();
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // The vertices are sent again in each frame although they do not change, as a frame of
        // moving sprites would need.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.worldQuads.size() * sizeof(Quad)), s.worldQuads.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        // GL_TRUE normalises the colour bytes, so 255 arrives in the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
        glUseProgram(program);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, s.projection.m);
        glUniform1i(sampler, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.texture->getName());
        glEnable(GL_BLEND);
        // The texels are premultiplied, so the source colour is added as it is; GL_SRC_ALPHA here
        // would apply alpha twice.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        // Waits until the GL has finished, so that the time covers the drawing and not just the
        // issuing of commands.
        glFinish();
    }
    glDeleteBuffers(2, buffers);
}
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMicrosecond);

void BM_RendererFrame(benchmark::State& state)
{
    FrameScene& s = scene();
    if (!s.texture) {
        state.SkipWithError("no GL context");
        return;
    }
    Renderer renderer;
    renderer.setProjection(s.projection);
    DrawState drawState{s.texture.get(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED};
    for (auto _ : state) {
        // Reset in each frame, so the draw call counter reported at the end is that of the last
        // frame and not a sum.
        renderer.resetStats();
        clearScreen();
        // Sixty separate calls with one shared draw state; the counter below shows into how many
        // draws the renderer merges them.
        for (int i = 0; i < kQuads; ++i) renderer.addQuads(0, drawState, &s.localQuads[i], 1, s.transforms[i]);
        renderer.render();
        glFinish();
    }
    state.counters["draw_calls"] = double(renderer.getStats().drawCalls);
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMicrosecond);

// The same frame as a scene: 60 sprites under a root node, visited, batched and rendered.
void BM_FullFrame(benchmark::State& state)
{
    FrameScene& s = scene();
    if (!s.texture) {
        state.SkipWithError("no GL context");
        return;
    }
    RefPtr<Node> root(Node::create());
    for (int i = 0; i < kQuads; ++i) {
        Sprite* sprite = Sprite::createWithTexture(s.texture.get());
        sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        // With the anchor at the corner, the position is the quad's lower-left corner, as in
        // FrameScene. The translation is read from elements 12 and 13 of the column-major matrix.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(s.transforms[i].m[12], s.transforms[i].m[13]);
        root->addChild(sprite);
    }
    // The sprites belong to `root` by now, so the pool can drop its references before the timing.
    AutoreleasePool::getInstance()->clear();
    Renderer renderer;
    renderer.setProjection(s.projection);
    for (auto _ : state) {
        renderer.resetStats();
        clearScreen();
        // Unlike BM_RendererFrame, the timed part includes walking the node tree.
        root->visit(&renderer, Mat4::IDENTITY, 0);
        renderer.render();
        glFinish();
    }
    state.counters["draw_calls"] = double(renderer.getStats().drawCalls);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kSide = 2048;
// 2048 x 2048 pixels of 4 bytes, 16 MiB.
constexpr std::size_t kBufferBytes = kSide * kSide * 4;

std::vector<std::uint8_t>& pictureBuffer()
{
    // Filled on first use and shared by the two benchmarks below, so both read the same bytes and
    // the filling stays outside their loops.
    static std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> b(kBufferBytes);
        // A multiplicative scatter: the bytes look random but are the same on each run, so the
        // alpha values are mixed and the count is repeatable.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
        return b;
    }();
    return buffer;
}

void BM_TransparentCount(benchmark::State& state)
{
    const std::vector<std::uint8_t>& buffer = pictureBuffer();
    for (auto _ : state) {
        std::size_t count = countTransparentPixels(buffer.data(), kSide * kSide);
        // Makes the count count as used; otherwise the compiler could drop the whole call.
        benchmark::DoNotOptimize(count);
    }
    // Reported in bytes, as in BM_Memcpy, so that the two rates can be compared directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBufferBytes));
}
BENCHMARK(BM_TransparentCount)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<std::uint8_t>& buffer = pictureBuffer();
    // The vector zeroes its memory here, so the first timed copy does not pay for touching fresh
    // pages.
    std::vector<std::uint8_t> copy(kBufferBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), buffer.data(), kBufferBytes);
        // Tells the compiler that the copied bytes may be read, so it cannot remove the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBufferBytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// One stroke of 100 stamps (a 40 x 40 brush, a step of 10 points) across a 1024 x 768 canvas, painted by a
// stamper and by hand-written GL with the same program, for both stampers (argument "shape": 0 the plain
// stamper, 1 the one clipped to a shape).
constexpr int kCanvasWidth = 1024, kCanvasHeight = 768, kBrush = 40, kStamps = 100;

// Holds what both stroke benchmarks share: the brush, the pictures, the canvas and the segment.
// Both draw into the one canvas, so whoever compares results has to clear it first.
struct BrushStrokeScene {
    RefPtr<Texture2D> brushTexture, targetTexture, shapeTexture;
    RefPtr<RenderTexture> canvas;
    RefPtr<Sprite> target, shape;
    // The canvas node sits at the world origin, its picture centred on it: a stroke of 1000 points.
    Vec2 from{-500.0f, 0.0f}, to{500.0f, 0.0f};

    bool init()
    {
        if (!GLContext::shared()) return false;
        std::vector<std::uint8_t> brushPixels(kBrush * kBrush * 4), targetPixels(kCanvasWidth * kCanvasHeight * 4),
            shapePixels(kCanvasWidth * kCanvasHeight * 4);
        for (int y = 0; y < kBrush; ++y)
            for (int x = 0; x < kBrush; ++x) {
                // A round brush with a soft edge, premultiplied white.
                const float dx = x + 0.5f - kBrush / 2.0f, dy = y + 0.5f - kBrush / 2.0f;
                // The alpha falls from 1 to 0 over the last pixel of the radius. Pixel (0, 20) is
                // 19.51 from the centre, so edge = 0.49 and its four bytes are 125.
                const float edge = std::clamp(kBrush / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::fill_n(&brushPixels[(y * kBrush + x) * 4], 4, static_cast<std::uint8_t>(edge * 255));
            }
        // i / 4 is the pixel and its remainder by 1024 the column: columns 48 to 63 fall into band
        // 3 and become transparent, then 112 to 127, and so on.
        for (std::size_t i = 0; i < targetPixels.size(); ++i) {
            targetPixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7);
            // The shape leaves out every fourth band of 16 columns.
            shapePixels[i] = (i / 4 % kCanvasWidth) / 16 % 4 == 3 ? 0 : 255;
        }
        brushTexture = Texture2D::createWithData(brushPixels.data(), brushPixels.size(), PixelFormat::RGBA8888, kBrush, kBrush);
        targetTexture = Texture2D::createWithData(targetPixels.data(), targetPixels.size(), PixelFormat::RGBA8888,
                                                  kCanvasWidth, kCanvasHeight);
        shapeTexture = Texture2D::createWithData(shapePixels.data(), shapePixels.size(), PixelFormat::RGBA8888,
                                                 kCanvasWidth, kCanvasHeight);
        canvas = RenderTexture::create(kCanvasWidth, kCanvasHeight);
        if (!brushTexture || !targetTexture || !shapeTexture || !canvas) return false;
        target = Sprite::createWithTexture(targetTexture.get());
        shape = Sprite::createWithTexture(shapeTexture.get());
        // Centred at (512, 384), each picture covers the whole canvas.
        for (Sprite* picture : {target.get(), shape.get()}) picture->setPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
        // The RefPtr members hold the textures, canvas and sprites from here on.
        AutoreleasePool::getInstance()->clear();
        return true;
    }

    // A stamper set up as a canvas node sets up its own, with the brush and the pictures.
    std::unique_ptr<Scribble> stamper(bool shaped) const
    {
        std::unique_ptr<Scribble> scribble;
        if (shaped) scribble = std::make_unique<ScribbleShape>(Sprite::create());
        else scribble = std::make_unique<Scribble>(Sprite::create());
        // These settings have to agree with the uniforms that BM_RawBrushStroke writes by hand,
        // since that benchmark compares the two canvases byte by byte.
        scribble->setBrushShader();
        scribble->setBrushType(0);
        scribble->setTargetSolid(true, 1.0f);
        scribble->setBrush(brushTexture.get());
        scribble->setTarget(target.get());
        // The cast is valid because the same flag chose ScribbleShape above.
        if (shaped) static_cast<ScribbleShape*>(scribble.get())->setShape(shape.get());
        AutoreleasePool::getInstance()->clear();
        return scribble;
    }

    // The stamp centres in the canvas picture's space, as the stamper steps them.
    std::vector<Vec2> stampPoints() const
    {
        const Vec2 centre(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
        // Distance 1000 at a step of 40 / 4 = 10 gives 100 points, equal to kStamps. After the
        // shift by the centre they run from (12, 384) to (1002, 384).
        std::vector<Vec2> points = ScribbleUtil::getInstance()->interpolate(from, to, kBrush / 4);
        for (Vec2& p : points) p = p + centre;
        return points;
    }

    // Reads the canvas back as four bytes per pixel, for comparing two strokes.
    std::vector<std::uint8_t> canvasPixels() const
    {
        std::vector<std::uint8_t> pixels(kCanvasWidth * kCanvasHeight * 4);
        canvas->getRenderTarget()->readPixels(pixels.data());
        return pixels;
    }
};

BrushStrokeScene* brushStrokeScene()
{
    static BrushStrokeScene s;
    static bool ready = s.init();
    // Null after a failed set-up, which is not tried again, so both stroke benchmarks must check
    // it.
    return ready ? &s : nullptr;
}

void BM_BrushStroke(benchmark::State& state)
{
    BrushStrokeScene* s = brushStrokeScene();
    if (!s) {
        state.SkipWithError("no GL context or no canvas");
        return;
    }
    // Built before the loop: loading the shader and binding the pictures are not part of a
    // stroke's time.
    std::unique_ptr<Scribble> scribble = s->stamper(state.range(0) != 0);
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Reset once here and not per stroke, so the counters below are totals that have to be divided
    // by the number of strokes.
    renderer->resetStats();
    for (auto _ : state) {
        scribble->paint(s->canvas.get(), s->from, s->to);
        glFinish();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kStamps);
    const double strokes = double(state.iterations());
    state.counters["draws_per_stroke"] = double(renderer->getStats().drawCalls) / strokes;
    state.counters["uniform_writes_per_stroke"] = double(renderer->getStats().uniformWrites) / strokes;
}
BENCHMARK(BM_BrushStroke)->ArgName("shape")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A program linked by hand from the stamper's sources, with the engine's attribute locations.
GLuint linkRawProgram(const char* vertexSource, const char* fragmentSource)
{
    // Gives 0 when the source does not compile. The caller learns of a failure only through the
    // link check at the end.
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        return ok == GL_TRUE ? shader : 0u;
    };
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource), fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_POSITION, GLProgram::ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_COLOR, GLProgram::ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, GLProgram::VERTEX_ATTRIB_TEX_COORD, GLProgram::ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // An attached shader is only marked here; the GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

// The same stroke by hand: the stamper's program with its uniforms set once, then per stamp its position
// uniform and one draw of its quad into the canvas framebuffer, and one glFinish.
void BM_RawBrushStroke(benchmark::State& state)
{
    const bool shaped = state.range(0) != 0;
    BrushStrokeScene* s = brushStrokeScene();
    // Without a scene no program is linked, so the test of `program` below also guarantees that
    // `s` is not null.
    GLuint program =
        s ? linkRawProgram(shaders::kPositionTextureColorVert, shaped ? ScribbleShapeShader_frag : ScribbleShader_frag) : 0;
    if (!program) {
        state.SkipWithError("no GL context, no canvas or no program");
        return;
    }
    // A name the program does not use gives location -1, and the GL silently ignores writes to
    // that location.
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    const std::vector<Vec2> points = s->stampPoints();
    std::vector<Quad> quads;
    const Color4B white(255, 255, 255, 255);
    const float half = kBrush / 2.0f;
    for (const Vec2& p : points) {
        Quad q;
        q.tl = {{p.x - half, p.y + half, 0}, white, {0, 0}};
        q.bl = {{p.x - half, p.y - half, 0}, white, {0, 1}};
        q.tr = {{p.x + half, p.y + half, 0}, white, {1, 0}};
        q.br = {{p.x + half, p.y - half, 0}, white, {1, 1}};
        quads.push_back(q);
    }
    // The brush quad's top-left corner inside the positioning picture, y downwards (it covers the canvas).
    std::vector<Vec2> offsets;
    // The first stamp, centred at (12, 384), gets (12 - 20, 768 - 404) = (-8, 364); it hangs over
    // the left edge by 8 pixels.
    for (const Vec2& p : points) offsets.emplace_back(p.x - half, kCanvasHeight - (p.y + half));
    // One unit is one canvas pixel, so the quads can be given in picture coordinates.
    const Mat4 projection = projection::orthographic(Size(kCanvasWidth, kCanvasHeight));
    const GLuint framebuffer = s->canvas->getRenderTarget()->getFramebuffer();
    // Looked up once, because the inner loop writes it for each of the 100 stamps.
    const GLint offset = at("v_texCoord_target");
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // Starts from a transparent canvas. Blending is off in the loop, so repeating the stroke
    // replaces pixels instead of building them up, and the canvas after many strokes equals that
    // after one.
    s->canvas->getRenderTarget()->clearNow(Color4F(0, 0, 0, 0));

    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kCanvasWidth, kCanvasHeight);
        glUseProgram(program);
        glUniformMatrix4fv(at(GLProgram::UNIFORM_NAME_MVP_MATRIX), 1, GL_FALSE, projection.m);
        // The sampler values 1, 2 and 3 name the texture units bound further down; the two sets
        // must stay in step.
        glUniform1i(at("s_texture_brush"), 1);
        glUniform1i(at("s_texture_target"), 2);
        glUniform2f(at("v_texSize_brush"), kBrush, kBrush);
        glUniform2f(at("v_texSize_target"), kCanvasWidth, kCanvasHeight);
        glUniform1f(at("f_alpha_value_brush"), 0.0f);
        glUniform1i(at("v_solid_brush"), 1);
        glUniform1i(at("anti_aliasing_brush"), 0);
        // The two fragment shaders take different uniforms, so each variant sets its own group.
        if (shaped) {
            glUniform1i(at("s_texture_shape"), 3);
            glUniform2f(at("v_texSize_shape"), kCanvasWidth, kCanvasHeight);
            glUniform1i(at("v_taret_type_color"), 0);
        } else {
            glUniform1f(at("f_alpha_value_target"), 0.0f);
            glUniform1f(at("v_solid_rate"), 1.0f);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, s->brushTexture->getName());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, s->targetTexture->getName());
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, s->shapeTexture->getName());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s->brushTexture->getName());
        // Brush type 0 without anti-aliasing: (ONE, ZERO), i.e. no blending.
        glDisable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // The quads of the whole stroke go up in one upload; between stamps only the position
        // uniform changes.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(Quad)), quads.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
        for (std::size_t i = 0; i < quads.size(); ++i) {
            glUniform2f(offset, offsets[i].x, offsets[i].y);
            // Four vertices per stamp, so stamp 3 starts at vertex 12. The stamps cannot share a
            // draw call, because the uniform written just before differs for each.
            glDrawArrays(GL_TRIANGLE_STRIP, GLint(i * 4), 4);
        }
        // One wait per stroke, as in BM_BrushStroke, so that both times include the drawing.
        glFinish();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kStamps);

    // Both paths must draw the same canvas, or the ratio means nothing.
    const std::vector<std::uint8_t> raw = s->canvasPixels();
    // The hand-drawn pixels are already copied to `raw`, so the same canvas can be wiped and
    // painted by the stamper.
    s->canvas->getRenderTarget()->clearNow(Color4F(0, 0, 0, 0));
    s->stamper(shaped)->paint(s->canvas.get(), s->from, s->to);
    // An exact comparison: one differing byte turns the result into an error instead of a time.
    if (s->canvasPixels() != raw) state.SkipWithError("the hand-written stroke differs from the stamper's");
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
}
BENCHMARK(BM_RawBrushStroke)->ArgName("shape")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

// ---- a bite on a 642 x 426 eat layer: one stamp erased from the food and a smaller one from its inner copy,
// with the transparency read back on every fifth bite (so a fifth of that cost is in each bite) ----
#include <filesystem>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/render/Image.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryDirectory.h"
#include "scenes/MakeEatLayer.h"

namespace {
// Sets up a layer with two opaque pictures and times doEat() at changing places. The bite picture
// is written to a temporary folder first, so the benchmark needs no assets of its own.
void BM_Bite(benchmark::State& state)
{
    constexpr int kWidth = 642, kHeight = 426, kStamp = 80;
    engine::testing::TemporaryDirectory assets("bite-bench");
    {
        std::vector<Color4B> disc;
        for (int y = 0; y < kStamp; ++y)
            for (int x = 0; x < kStamp; ++x) {
                const float dx = x + 0.5f - kStamp / 2.0f, dy = y + 0.5f - kStamp / 2.0f;
                // The radius is 40, so the limit is 80 x 80 / 4 = 1600. A corner pixel has 2 x
                // 39.5 x 39.5 = 3120.5 and stays transparent.
                disc.push_back(dx * dx + dy * dy <= kStamp * kStamp / 4.0f ? Color4B(255, 255, 255, 255)
                                                                           : Color4B(0, 0, 0, 0));
            }
        const std::filesystem::path shape = assets.path() + MakeEatLayer::kEatShapePicture;
        // The picture's name may contain folders, which must exist before the file can be saved.
        std::filesystem::create_directories(shape.parent_path());
        RefPtr<Image> picture(Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(disc.data()),
                                                       disc.size() * 4, kStamp, kStamp, false));
        if (!picture || !picture->saveToFile(shape.string())) {
            state.SkipWithError("cannot write the bite");
            return;
        }
    }
    engine::testing::HarnessOptions options;
    // The temporary folder becomes the asset root, so the bite has to be on disk before the layer
    // is made.
    options.assetRoot = assets.path();
    // Declared after the folder and before the layer: locals are destroyed in reverse order, so
    // the layer goes first and the folder last.
    engine::testing::Harness harness(options);
    RefPtr<MakeEatLayer> layer(MakeEatLayer::create());
    MyRenderTexture* food = MyRenderTexture::create(kWidth, kHeight);
    MyRenderTexture* inner = MyRenderTexture::create(kWidth, kHeight);
    if (!layer || !food || !inner) {
        state.SkipWithError("cannot make the eat layer");
        return;
    }
    for (MyRenderTexture* texture : {food, inner}) {
        texture->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        // Both pictures start fully opaque, so any transparency comes from the bites.
        texture->clear(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Handed over before the pool is cleared, because `food` and `inner` are plain pointers that
    // hold no reference.
    layer->setRenderTexture(food);
    layer->setRenderTextureInner(inner);
    AutoreleasePool::getInstance()->clear();

    int bite = 0;
    for (auto _ : state) {
        // Bites walk over the picture, so holes keep landing on food.
        const float x = float((bite * 53) % kWidth), y = float((bite * 31) % kHeight);
        layer->doEat(Vec2(x, y));
        ++bite;
    }
    // Runs once after the loop, so a bite's time is not forced to include a wait for the GL.
    glFinish();
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_Bite)->Unit(benchmark::kMicrosecond);
} // namespace

// BENCHMARK registers through static objects built before main() runs, so the benchmarks defined
// below this line take part as well.
BENCHMARK_MAIN();

// ---- the painting canvas's coverage, as the oil and sauce steps measure it on every 20th stroke ----
#include "Depends/Extension/MyRenderTexture.h"

namespace {
constexpr int kCanvasSide = 400; // the stand-in dough sheet

// A canvas-size render texture holding an opaque disc on transparency, as a brushed liquid covers the dough.
RefPtr<MyRenderTexture> discCanvas()
{
    // Callers have to test for null: there may be no GL context or no canvas.
    if (!GLContext::shared()) return nullptr;
    RefPtr<MyRenderTexture> canvas(MyRenderTexture::create(kCanvasSide, kCanvasSide));
    if (!canvas) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, canvas->getRenderTarget()->getFramebuffer());
    // The scissor also limits glClear, so it is off for wiping the whole canvas and on for the
    // rows.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const float r = kCanvasSide / 2.0f;
    for (int y = 0; y < kCanvasSide; ++y) {
        const float dy = y + 0.5f - r;
        // Half the disc's width in this row. Row 0 has dy = -199.5, so sqrt(199.75) = 14.1 gives
        // 14 and the row is cleared from x = 186 over 28 pixels; row 200 gets 199, hence 398
        // pixels.
        const int half = static_cast<int>(std::sqrt(std::max(0.0f, r * r - dy * dy)));
        if (half == 0) continue;
        glScissor(static_cast<GLint>(r) - half, y, 2 * half, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Left on, the last row's rectangle would confine later drawing.
    glDisable(GL_SCISSOR_TEST);
    // Finishes the drawing here, so that it does not slip into the first timed read-back.
    glFinish();
    AutoreleasePool::getInstance()->clear();
    return canvas;
}

// The whole measurement: read back, count the pixels of alpha 0, the percentage.
void BM_CoverageCheck(benchmark::State& state)
{
    RefPtr<MyRenderTexture> canvas = discCanvas();
    if (!canvas) {
        state.SkipWithError("no GL context");
        return;
    }
    float transparent = 0.0f;
    for (auto _ : state) {
        transparent = canvas->getPercentageTransparent();
        benchmark::DoNotOptimize(transparent);
    }
    // The disc fills about pi / 4 of the square, so a value a little over 21 is expected; one far
    // from that means the canvas was not drawn as intended.
    state.counters["transparent%"] = transparent;
    // The same 640000 bytes per pass as BM_RawReadPixels, so the gap between the two rates is the
    // cost of counting and of the call around it.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kCanvasSide * kCanvasSide * 4);
}
BENCHMARK(BM_CoverageCheck)->Unit(benchmark::kMicrosecond);

// The read-back alone: glReadPixels of the same picture into a buffer.
void BM_RawReadPixels(benchmark::State& state)
{
    RefPtr<MyRenderTexture> canvas = discCanvas();
    if (!canvas) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::uint8_t> pixels(std::size_t(kCanvasSide) * kCanvasSide * 4);
    // glReadPixels reads from the bound framebuffer; binding it once keeps the binding out of the
    // timing.
    glBindFramebuffer(GL_FRAMEBUFFER, canvas->getRenderTarget()->getFramebuffer());
    // Rows are packed without padding: 400 x 4 = 1600 bytes each, 640000 in all, exactly the size
    // of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, kCanvasSide, kCanvasSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels.size()));
}
BENCHMARK(BM_RawReadPixels)->Unit(benchmark::kMicrosecond);
} // namespace
