// Renderer benchmarks: a frame of 60 textured quads drawn by hand-written GL against the same frame queued
// through the Renderer and drawn as a scene of sprites, the transparent-pixel count against a plain copy
// of the same buffer, and a brush stroke stamped into a canvas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "v2.0/Scribble.h"

using namespace engine;

namespace {
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;
constexpr int kQuads = 60;
constexpr int kQuadSize = 128;

struct FrameScene {
    RefPtr<Texture2D> texture;
    std::vector<Quad> localQuads;  // node space
    std::vector<Mat4> transforms;  // node to world
    std::vector<Quad> worldQuads;  // the same in world space
    Mat4 projection;

    bool init()
    {
        GLContext* context = GLContext::shared();
        if (!context || !context->resize(kScreenWidth, kScreenHeight)) return false;
        context->bindScreen();
        std::vector<std::uint8_t> pixels(kQuadSize * kQuadSize * 4);
        for (int i = 0; i < kQuadSize * kQuadSize; ++i) {
            // Premultiplied: colour never above alpha; every seventh texel transparent.
            std::uint8_t alpha = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 200);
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
            Mat4 t = Mat4::translation(float((i * 97) % (kScreenWidth - kQuadSize)),
                                       float((i * 61) % (kScreenHeight - kQuadSize)), 0.0f);
            transforms.push_back(t);
            Quad w = q;
            for (Vertex* v : {&w.tl, &w.bl, &w.tr, &w.br}) v->position = t.transformPoint(v->position);
            worldQuads.push_back(w);
        }
        return true;
    }
};

FrameScene& scene()
{
    static FrameScene s;
    static bool ready = s.init();
    (void)ready;
    return s;
}

void clearScreen()
{
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void BM_RawGLFrame(benchmark::State& state)
{
    FrameScene& s = scene();
    if (!s.texture) {
        state.SkipWithError("no GL context");
        return;
    }
    GLuint program = GLProgramCache::getInstance()->getGLProgram(GLProgram::TEXTURE_COLOR)->getProgram();
    GLint mvp = glGetUniformLocation(program, GLProgram::UNIFORM_NAME_MVP_MATRIX);
    GLint sampler = glGetUniformLocation(program, GLProgram::UNIFORM_NAME_TEXTURE);
    std::vector<std::uint16_t> indices;
    for (int q = 0; q < kQuads; ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    for (auto _ : state) {
        clearScreen();
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.worldQuads.size() * sizeof(Quad)), s.worldQuads.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
        glUseProgram(program);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, s.projection.m);
        glUniform1i(sampler, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.texture->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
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
        renderer.resetStats();
        clearScreen();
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
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(s.transforms[i].m[12], s.transforms[i].m[13]);
        root->addChild(sprite);
    }
    AutoreleasePool::getInstance()->clear();
    Renderer renderer;
    renderer.setProjection(s.projection);
    for (auto _ : state) {
        renderer.resetStats();
        clearScreen();
        root->visit(&renderer, Mat4::IDENTITY, 0);
        renderer.render();
        glFinish();
    }
    state.counters["draw_calls"] = double(renderer.getStats().drawCalls);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kSide = 2048;
constexpr std::size_t kBufferBytes = kSide * kSide * 4;

std::vector<std::uint8_t>& pictureBuffer()
{
    static std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> b(kBufferBytes);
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
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBufferBytes));
}
BENCHMARK(BM_TransparentCount)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<std::uint8_t>& buffer = pictureBuffer();
    std::vector<std::uint8_t> copy(kBufferBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), buffer.data(), kBufferBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBufferBytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// One stroke of 100 stamps (a 40 x 40 brush, a step of 10 points) across a 1024 x 768 canvas, each stamp
// drawn and flushed on its own as the stamper does.
void BM_BrushStroke(benchmark::State& state)
{
    constexpr int kCanvasWidth = 1024, kCanvasHeight = 768, kBrush = 40;
    if (!GLContext::shared()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::uint8_t> brushPixels(kBrush * kBrush * 4), targetPixels(kCanvasWidth * kCanvasHeight * 4);
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            // A round brush with a soft edge, premultiplied white.
            const float dx = x + 0.5f - kBrush / 2.0f, dy = y + 0.5f - kBrush / 2.0f;
            const float edge = std::clamp(kBrush / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::fill_n(&brushPixels[(y * kBrush + x) * 4], 4, static_cast<std::uint8_t>(edge * 255));
        }
    for (std::size_t i = 0; i < targetPixels.size(); ++i) targetPixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7);
    RefPtr<Texture2D> brushTexture(
        Texture2D::createWithData(brushPixels.data(), brushPixels.size(), PixelFormat::RGBA8888, kBrush, kBrush));
    RefPtr<Texture2D> targetTexture(Texture2D::createWithData(targetPixels.data(), targetPixels.size(),
                                                              PixelFormat::RGBA8888, kCanvasWidth, kCanvasHeight));
    RefPtr<RenderTexture> canvas(RenderTexture::create(kCanvasWidth, kCanvasHeight));
    RefPtr<Sprite> target(Sprite::createWithTexture(targetTexture.get()));
    if (!brushTexture || !targetTexture || !canvas || !target) {
        state.SkipWithError("cannot make the canvas");
        return;
    }
    target->setPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
    Scribble scribble(Sprite::create());
    scribble.setBrushShader();
    scribble.setBrushType(0);
    scribble.setTargetSolid(true, 1.0f);
    scribble.setBrush(brushTexture.get());
    scribble.setTarget(target.get());
    AutoreleasePool::getInstance()->clear();

    // The canvas node sits at the world origin, its picture centred on it: a stroke of 1000 points.
    const Vec2 from(-500.0f, 0.0f), to(500.0f, 0.0f);
    for (auto _ : state) {
        scribble.paint(canvas.get(), from, to);
        glFinish();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 100);
}
BENCHMARK(BM_BrushStroke)->Unit(benchmark::kMicrosecond);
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
void BM_Bite(benchmark::State& state)
{
    constexpr int kWidth = 642, kHeight = 426, kStamp = 80;
    engine::testing::TemporaryDirectory assets("bite-bench");
    {
        std::vector<Color4B> disc;
        for (int y = 0; y < kStamp; ++y)
            for (int x = 0; x < kStamp; ++x) {
                const float dx = x + 0.5f - kStamp / 2.0f, dy = y + 0.5f - kStamp / 2.0f;
                disc.push_back(dx * dx + dy * dy <= kStamp * kStamp / 4.0f ? Color4B(255, 255, 255, 255)
                                                                           : Color4B(0, 0, 0, 0));
            }
        const std::filesystem::path shape = assets.path() + MakeEatLayer::kEatShapePicture;
        std::filesystem::create_directories(shape.parent_path());
        RefPtr<Image> picture(Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(disc.data()),
                                                       disc.size() * 4, kStamp, kStamp, false));
        if (!picture || !picture->saveToFile(shape.string())) {
            state.SkipWithError("cannot write the bite");
            return;
        }
    }
    engine::testing::HarnessOptions options;
    options.assetRoot = assets.path();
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
        texture->clear(1.0f, 1.0f, 1.0f, 1.0f);
    }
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
    glFinish();
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_Bite)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// ---- the painting canvas's coverage, as the oil and sauce steps measure it on every 20th stroke ----
#include "Depends/Extension/MyRenderTexture.h"

namespace {
constexpr int kCanvasSide = 400; // the stand-in dough sheet

// A canvas-size render texture holding an opaque disc on transparency, as a brushed liquid covers the dough.
RefPtr<MyRenderTexture> discCanvas()
{
    if (!GLContext::shared()) return nullptr;
    RefPtr<MyRenderTexture> canvas(MyRenderTexture::create(kCanvasSide, kCanvasSide));
    if (!canvas) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, canvas->getRenderTarget()->getFramebuffer());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const float r = kCanvasSide / 2.0f;
    for (int y = 0; y < kCanvasSide; ++y) {
        const float dy = y + 0.5f - r;
        const int half = static_cast<int>(std::sqrt(std::max(0.0f, r * r - dy * dy)));
        if (half == 0) continue;
        glScissor(static_cast<GLint>(r) - half, y, 2 * half, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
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
    state.counters["transparent%"] = transparent;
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
    glBindFramebuffer(GL_FRAMEBUFFER, canvas->getRenderTarget()->getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, kCanvasSide, kCanvasSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels.size()));
}
BENCHMARK(BM_RawReadPixels)->Unit(benchmark::kMicrosecond);
} // namespace
