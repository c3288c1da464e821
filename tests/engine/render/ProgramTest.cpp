/*
 * Draws small rectangles through GLProgram and GLProgramState objects and reads pixels back, so a
 * uniform is checked by the colour it produces. Setters on a state store values; these reach the
 * GL program when the renderer draws a command that uses the state. The renderer's counters then
 * show how many draw calls, uploads and uniform writes that took. The program cache is a singleton
 * that outlives a single test, so tests that add a program under a key remove it again.
 */
#include "RenderTestSupport.h"

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"

using namespace engine;
using rendertest::describe;
using rendertest::makeTexture;

namespace {
// u_mode picks what the fragment shows, so each uniform kind can be seen on its own.
const char* kProbeFrag = R"(
precision highp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_target;
uniform int u_mode;
uniform float u_scale;
uniform vec2 u_offset;
uniform vec3 u_rgb;
uniform vec4 u_color;
uniform mat4 u_matrix;
void main()
{
    if (u_mode == 1) gl_FragColor = u_color * u_scale;
    else if (u_mode == 2) gl_FragColor = texture2D(u_target, vec2(0.5, 0.5) + u_offset);
    else if (u_mode == 3) gl_FragColor = vec4(u_rgb, 1.0);
    else if (u_mode == 4) gl_FragColor = u_matrix * vec4(1.0, 0.0, 0.0, 1.0);
    else gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

class Programs : public rendertest::RenderTest {
protected:
    GLProgram* probe()
    {
        GLProgram* program = GLProgram::createWithSource(shaders::kPositionTextureColorVert, kProbeFrag);
        EXPECT_NE(program, nullptr);
        return program;
    }
    // Queues one rectangle and renders at once, which also flushes whatever was queued before.
    // Blending is off, so pixel (4, 4), in the middle of the 8 x 8 rectangle, holds the shader's
    // output unmixed, alpha included.
    Color4B drawnWith(GLProgramState* state, Texture2D* texture)
    {
        clearScreen(Color4B(0, 0, 0, 0));
        drawRect(Rect(0, 0, 8, 8), Color4B::WHITE, texture, BlendFunc::DISABLE, state);
        renderer.render();
        return pixelAt(4, 4);
    }
};
} // namespace

TEST_F(Programs, UniformsSetByNameReachTheShaderAndUnknownNamesAreIgnored)
{
    Texture2D* base = makeTexture(1, 1, {{9, 9, 9, 255}});
    // Left texel and right texel; u_offset moves the sample onto the right one.
    Texture2D* second = makeTexture(2, 1, {{10, 20, 30, 255}, {40, 50, 60, 255}});
    // Nearest filtering keeps the two texels apart. The unshifted sample at 0.5 falls on their
    // border, where 0.5 * 2 = 1 selects the right texel; linear filtering would return a mix.
    second->setAliasTexParameters();
    GLProgramState* state = GLProgramState::create(probe());
    ASSERT_NE(state, nullptr);

    // No uniform has been set yet, so u_mode reads 0 and the shader's last branch shows the
    // texture times white.
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(9, 9, 9, 255)));

    state->setUniformInt("u_mode", 1);
    state->setUniformVec4("u_color", Vec4(0.4f, 0.3f, 1.0f, 1.0f));
    state->setUniformFloat("u_scale", 0.6f);
    // 0.4 * 0.6 * 255 = 61.2, 0.3 * 0.6 * 255 = 45.9 and 0.6 * 255 = 153, each rounded to the
    // nearest byte. Alpha is scaled as well.
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(61, 46, 153, 153)));

    state->setUniformInt("u_mode", 2);
    state->setUniformTexture("u_target", second);
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(40, 50, 60, 255)));
    // Moves the sample to 0.5 - 0.3 = 0.2, inside the left texel.
    state->setUniformVec2("u_offset", Vec2(-0.3f, 0.0f));
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(10, 20, 30, 255)));

    state->setUniformInt("u_mode", 3);
    state->setUniformVec3("u_rgb", Vec3(0.0f, 1.0f, 0.2f));
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(0, 255, 51, 255)));

    state->setUniformInt("u_mode", 4);
    Mat4 swap;  // maps (1, 0, 0, 1) to (0, 1, 0, 1)
    // Matrices are stored column by column: the first column becomes (0, 1, 0, 0), and the
    // untouched fourth adds (0, 0, 0, 1).
    swap.m[0] = 0;
    swap.m[1] = 1;
    state->setUniformMat4("u_matrix", swap);
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(0, 255, 0, 255)));

    rendertest::LogCapture log;
    // Taken before the calls that must have no effect: an unknown name may not add an entry, and
    // neither it nor an equal value may change the version.
    std::size_t count = state->getUniformCount();
    std::uint64_t version = state->getVersion();
    state->setUniformFloat("u_missing", 1.0f);
    state->setUniformTexture("s_texture_missing", second);
    state->setUniformInt("u_mode", 4);  // same value: no change
    EXPECT_EQ(state->getUniformCount(), count);
    EXPECT_EQ(state->getVersion(), version);
    EXPECT_TRUE(log.lines().empty());
    // A value of the wrong kind is reported and ignored.
    state->setUniformVec4("u_scale", Vec4(1, 1, 1, 1));
    EXPECT_EQ(log.count("u_scale"), 1u);
    EXPECT_EQ(describe(drawnWith(state, base)), describe(Color4B(0, 255, 0, 255)));
}

TEST_F(Programs, ACommandKeepsTheUniformValuesItWasQueuedWith)
{
    GLProgramState* state = GLProgramState::create(probe());
    state->setUniformInt("u_mode", 1);
    state->setUniformFloat("u_scale", 1.0f);
    state->setUniformVec4("u_color", Vec4(1, 0, 0, 1));
    drawRect(Rect(0, 0, 8, 8), Color4B::WHITE, nullptr, BlendFunc::DISABLE, state);
    drawRect(Rect(8, 0, 8, 8), Color4B::WHITE, nullptr, BlendFunc::DISABLE, state);
    // Changed after two commands were queued but before either was drawn. If commands only pointed
    // at the state, all three rectangles would come out blue.
    state->setUniformVec4("u_color", Vec4(0, 0, 1, 1));
    drawRect(Rect(16, 0, 8, 8), Color4B::WHITE, nullptr, BlendFunc::DISABLE, state);
    renderer.resetStats();
    renderer.render();
    EXPECT_EQ(describe(pixelAt(4, 4)), describe(Color4B(255, 0, 0, 255)));
    EXPECT_EQ(describe(pixelAt(12, 4)), describe(Color4B(255, 0, 0, 255)));
    EXPECT_EQ(describe(pixelAt(20, 4)), describe(Color4B(0, 0, 255, 255)));
    // The first two commands carry equal values and merge into one call; the third differs in
    // u_color and needs its own.
    EXPECT_EQ(renderer.getStats().drawCalls, 2u);
}

TEST_F(Programs, UniformsAStateDoesNotSetReadZeroEvenAfterAnotherStateOfTheProgramSetThem)
{
    GLProgram* program = probe();
    GLProgramState* painted = GLProgramState::create(program);
    painted->setUniformInt("u_mode", 1);
    painted->setUniformFloat("u_scale", 1.0f);
    painted->setUniformVec4("u_color", Vec4(1, 1, 1, 1));
    GLProgramState* unset = GLProgramState::create(program);
    unset->setUniformInt("u_mode", 1);
    unset->setUniformFloat("u_scale", 1.0f);
    // The order matters: GL keeps uniform values in the program between draws, so this leaves
    // white in u_color. The next draw uses the same program and would show that white if 0 were
    // not written for the value its state lacks.
    EXPECT_EQ(describe(drawnWith(painted, nullptr)), describe(Color4B(255, 255, 255, 255)));
    EXPECT_EQ(describe(drawnWith(unset, nullptr)), describe(Color4B(0, 0, 0, 0)));
}

TEST_F(Programs, QuadValuesReachTheirQuadsAndAProgramInPlaceOfTheStatesTakesItsValuesByName)
{
    // Shows the quad value in red and green and the state's u_scale in blue.
    GLProgram* values = GLProgram::createWithSource(R"(
attribute vec4 a_position;
attribute vec2 a_quadValue;
uniform mat4 u_MVPMatrix;
varying vec2 v_value;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_value = a_quadValue;
}
)",
                                                    R"(
precision highp float;
varying vec2 v_value;
uniform float u_scale;
void main() { gl_FragColor = vec4(v_value, u_scale, 1.0); }
)");
    ASSERT_NE(values, nullptr);
    GLProgramState* state = GLProgramState::create(probe());
    state->setUniformInt("u_mode", 1);
    state->setUniformFloat("u_scale", 0.6f);
    state->setUniformVec4("u_color", Vec4(1, 0, 0, 1));

    // The last field replaces the state's program for these draws. u_scale exists in both programs
    // and is matched by name; u_mode and u_color have no counterpart in the replacement.
    const DrawState withValues{nullptr, state, BlendFunc::DISABLE, values};
    const Quad pair[2] = {rendertest::makeQuad(Rect(0, 0, 8, 8), Color4B::WHITE),
                          rendertest::makeQuad(Rect(8, 0, 8, 8), Color4B::WHITE)};
    const Vec2 pairValues[2] = {Vec2(1, 0), Vec2(0, 1)};
    renderer.addQuads(0, withValues, pair, 2, Mat4::IDENTITY, pairValues);
    // The state's own program between them, and the value program on a quad given no value.
    drawRect(Rect(16, 0, 8, 8), Color4B::WHITE, nullptr, BlendFunc::DISABLE, state);
    const Quad alone = rendertest::makeQuad(Rect(24, 0, 8, 8), Color4B::WHITE);
    renderer.addQuads(0, withValues, &alone, 1);
    renderer.resetStats();
    renderer.render();

    EXPECT_EQ(describe(pixelAt(4, 4)), describe(Color4B(255, 0, 153, 255)));
    EXPECT_EQ(describe(pixelAt(12, 4)), describe(Color4B(0, 255, 153, 255)));
    EXPECT_EQ(describe(pixelAt(20, 4)), describe(Color4B(153, 0, 0, 153)));
    EXPECT_EQ(describe(pixelAt(28, 4)), describe(Color4B(0, 0, 153, 255))) << "a quad without a value reads (0, 0)";
    // The vertices of all four quads go up together, but the program changes before and after the
    // third quad, which splits them into three calls.
    EXPECT_EQ(renderer.getStats().uploads, 1u);
    EXPECT_EQ(renderer.getStats().drawCalls, 3u);

    // A later flush without values leaves the attribute's array off: the state's program draws as ever.
    drawRect(Rect(0, 0, 8, 8), Color4B::WHITE, nullptr, BlendFunc::DISABLE, state);
    renderer.render();
    EXPECT_EQ(describe(pixelAt(4, 4)), describe(Color4B(153, 0, 0, 153)));
}

TEST_F(Programs, CompileAndLinkFailuresGiveNullAndOneLogLineWithTheInfoLog)
{
    // Each case fails at a different stage: a missing semicolon in the fragment shader, a float
    // assigned to a vec4 in the vertex shader, and two shaders that compile separately but do not
    // agree on v_other. The last field is text the log line must contain.
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* logged;
    } cases[] = {
        {"fragment syntax", shaders::kPositionTextureColorVert, "void main() { gl_FragColor = vec4(1.0) }", "fragment shader does not compile"},
        {"vertex type", "void main() { gl_Position = 1.0; }", shaders::kColorFrag, "vertex shader does not compile"},
        {"varying missing", shaders::kPositionColorVert,
         "precision mediump float; varying vec2 v_other; void main() { gl_FragColor = vec4(v_other, 0.0, 1.0); }",
         "does not link"},
    };
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        EXPECT_EQ(GLProgram::createWithSource(c.vertex, c.fragment), nullptr) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        // Twenty characters beyond the expected text stand for the driver's own message, whose
        // wording varies and so is not compared.
        EXPECT_GT(log.lines()[0].size(), std::string(c.logged).size() + 20) << "info log missing: " << log.lines()[0];
    }
}

TEST_F(Programs, TheCacheHoldsBuiltinAndAddedProgramsByKeyAndReloadsThem)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    cache->loadBuiltinPrograms();
    GLProgramState* shared = cache->getSharedState(GLProgram::ALPHA_TEST);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName(GLProgram::ALPHA_TEST), shared);
    for (const char* key : {GLProgram::TEXTURE_COLOR, GLProgram::COLOR, GLProgram::ALPHA_TEST, GLProgram::LABEL}) {
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_NE(program->getProgram(), 0u) << key;
        EXPECT_EQ(cache->getGLProgram(key), program) << key;
    }
    EXPECT_NE(cache->getGLProgram(GLProgram::TEXTURE_COLOR)->getUniform(GLProgram::UNIFORM_NAME_MVP_MATRIX), nullptr);
    EXPECT_NE(cache->getGLProgram(GLProgram::ALPHA_TEST)->getUniform(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE), nullptr);

    GLProgram* mine = probe();
    cache->addGLProgram(mine, "probe");
    EXPECT_EQ(cache->getGLProgram("probe"), mine);
    GLProgramState* state = GLProgramState::create(mine);
    state->setUniformInt("u_mode", 1);
    state->setUniformFloat("u_scale", 1.0f);
    state->setUniformVec4("u_color", Vec4(0, 1, 0, 1));
    EXPECT_EQ(describe(drawnWith(state, nullptr)), describe(Color4B(0, 255, 0, 255)));

    // Reloading builds the GL programs again inside the existing GLProgram objects, so the pointer
    // and the state made from it stay usable and draw the same green without being set up anew.
    cache->reloadGLPrograms();
    EXPECT_NE(mine->getProgram(), 0u);
    EXPECT_EQ(describe(drawnWith(state, nullptr)), describe(Color4B(0, 255, 0, 255)));

    // The cache is shared by the tests of the process, so the key is taken out again; from then on
    // it behaves like one that was never added.
    cache->removeGLProgram("probe");
    EXPECT_EQ(cache->getGLProgram("probe"), nullptr);
    EXPECT_EQ(cache->getGLProgram("no such key"), nullptr);
}

TEST_F(Programs, AUniformIsWrittenOnlyWhenTheProgramDoesNotHoldItsValue)
{
    GLProgram* program = probe();
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformInt("u_mode", 1);
    state->setUniformFloat("u_scale", 1.0f);
    state->setUniformVec4("u_color", Vec4(1, 0, 0, 1));
    GLProgramState* twin = GLProgramState::create(program);
    twin->setUniformInt("u_mode", 1);
    twin->setUniformFloat("u_scale", 1.0f);
    twin->setUniformVec4("u_color", Vec4(1, 0, 0, 1));
    GLProgramState* unset = GLProgramState::create(program);
    unset->setUniformInt("u_mode", 1);
    unset->setUniformFloat("u_scale", 1.0f);
    // The counters are reset before the draw, so the result covers this one draw alone. The
    // picture stays on the screen for the caller to check.
    const auto writesFor = [&](GLProgramState* drawn) {
        renderer.resetStats();
        drawnWith(drawn, nullptr);
        return renderer.getStats().uniformWrites;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        GLProgramState* drawn;
        std::size_t writes;
        Color4B shown;
    };
    // The steps run in order, and each depends on what the one before left in the program. The
    // twin costs no write because values are compared, not states. The last step costs one
    // although its state did not change, since the step before it had put u_color back to 0.
    const Step steps[] = {
        {"first draw: the projection and three values (zeros are there from linking)", [] {}, state, 4, {255, 0, 0, 255}},
        {"the same values again", [] {}, state, 0, {255, 0, 0, 255}},
        {"another state holding the same values", [] {}, twin, 0, {255, 0, 0, 255}},
        {"one value changed", [&] { state->setUniformVec4("u_color", Vec4(0, 0, 1, 1)); }, state, 1, {0, 0, 255, 255}},
        {"a state leaving u_color alone sets it back to 0", [] {}, unset, 1, {0, 0, 0, 0}},
        {"the changed value once more", [] {}, state, 1, {0, 0, 255, 255}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(writesFor(step.drawn), step.writes) << step.what;
        EXPECT_EQ(describe(pixelAt(4, 4)), describe(step.shown)) << step.what;
    }
}

TEST_F(Programs, ARelinkedOrRemadeProgramTakesEveryValueAgain)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    const auto greenState = [](GLProgram* program) {
        GLProgramState* state = GLProgramState::create(program);
        state->setUniformInt("u_mode", 1);
        state->setUniformFloat("u_scale", 1.0f);
        state->setUniformVec4("u_color", Vec4(0, 1, 0, 1));
        return state;
    };
    const Color4B green(0, 255, 0, 255);

    // Linked again (as after a context loss): the program holds zeros until the values are written again.
    RefPtr<GLProgram> program(probe());
    cache->addGLProgram(program.get(), "probe");
    RefPtr<GLProgramState> state(greenState(program.get()));
    EXPECT_EQ(describe(drawnWith(state.get(), nullptr)), describe(green));
    // Linking sets uniforms to zero in GL, so the record of values already written has to be
    // dropped too; otherwise the writes would be skipped and the rectangle would come out
    // transparent.
    cache->reloadGLPrograms();
    renderer.resetStats();
    EXPECT_EQ(describe(drawnWith(state.get(), nullptr)), describe(green));
    // The projection, u_mode, u_scale and u_color, even though the draw before the reload had
    // written the same four values.
    EXPECT_EQ(renderer.getStats().uniformWrites, 4u);

    // Deleted, then a new program object (a driver may hand out the freed GL name again): nothing the old
    // object held is taken for the new one.
    const GLuint oldName = program->getProgram();
    // The cache entry, both smart pointers and the autorelease pool let go before the new program
    // is made, so that no reference here keeps the old object and its GL name alive.
    cache->removeGLProgram("probe");
    state = nullptr;
    program = nullptr;
    AutoreleasePool::getInstance()->clear();
    RefPtr<GLProgram> remade(probe());
    cache->addGLProgram(remade.get(), "probe");
    // Whether the name is reused depends on the driver. Either outcome is accepted, and a failure
    // message tells which one happened.
    SCOPED_TRACE(remade->getProgram() == oldName ? "the freed GL name again" : "a new GL name");
    EXPECT_EQ(describe(drawnWith(greenState(remade.get()), nullptr)), describe(green));
    cache->removeGLProgram("probe");
}
