/*
 * Checks the shared GL context, and how the render classes behave when no EGL display can be had.
 * The second case cannot be set up in a process whose context already exists, so the last test
 * starts this same executable again with a changed environment and a filter that picks only the
 * WithoutDisplay test. The parent then judges that run by how the child exits.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

using namespace engine;

TEST(GLContextSetup, OneSharedSurfacelessContextWithAScreenFramebuffer)
{
    GLContext* context = GLContext::shared();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(GLContext::shared(), context);
    EXPECT_EQ(GLContext::current(), context);
    EXPECT_EQ(context->getDisplayKind(), "surfaceless");
    EXPECT_TRUE(context->hasExtension("GL_OES_packed_depth_stencil"));
    // A mere prefix of a real extension name must not match, so the lookup has to compare whole
    // names.
    EXPECT_FALSE(context->hasExtension("GL_OES_packed"));

    ASSERT_TRUE(context->resize(30, 20));
    context->bindScreen();
    GLint framebuffer = 0, viewport[4] = {}, stencilBits = 0, depthBits = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(GLuint(framebuffer), context->getScreenFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ((std::vector<GLint>{viewport[2], viewport[3]}), (std::vector<GLint>{30, 20}));
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(depthBits, 24);

    Image* capture = context->captureScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->getWidth(), 30);
    EXPECT_EQ(capture->getHeight(), 20);

    rendertest::LogCapture log;
    // Sizes of zero and of 1 << 20 = 1048576 are refused with one log line each, and the previous
    // 30 x 20 screen stays in use.
    EXPECT_FALSE(context->resize(0, 10));
    EXPECT_FALSE(context->resize(1 << 20, 10));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(context->getWidth(), 30);

    ASSERT_TRUE(context->configureScreen(16, 16, 0, 0));
    EXPECT_FALSE(context->hasDepthStencil());
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 0);
    // A resize keeps the chosen buffer setup and does not bring the depth and stencil bits back.
    ASSERT_TRUE(context->resize(20, 20));
    EXPECT_FALSE(context->hasDepthStencil());
    // The context is shared by the whole process, so the 24 depth and 8 stencil bits are put back
    // for the tests that run later.
    ASSERT_TRUE(context->configureScreen(16, 16, 24, 8));
    EXPECT_TRUE(context->hasDepthStencil());
    AutoreleasePool::getInstance()->clear();
}

// Run in a child process that sees no EGL driver (see below); skipped otherwise.
TEST(WithoutDisplay, EverythingWorksAsEmptyShellsAndDrawsNothing)
{
    if (!std::getenv("ENGINE_TEST_WITHOUT_DISPLAY")) GTEST_SKIP() << "runs in the child of GLContextSetup.WithoutAnEglDisplay";
    rendertest::LogCapture log;
    EXPECT_EQ(GLContext::shared(), nullptr);
    // The second call fails without trying the log again: the count below stays at one.
    EXPECT_EQ(GLContext::shared(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no EGL display"), std::string::npos) << log.lines()[0];

    Texture2D* texture = rendertest::makeTexture(1, 1, {{1, 2, 3, 4}});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 1);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::TEXTURE_COLOR);
    ASSERT_NE(state, nullptr);
    state->setUniformFloat("u_anything", 1.0f);
    RenderTarget* target = RenderTarget::create(4, 4);
    ASSERT_NE(target, nullptr);

    Renderer renderer;
    Quad quad = rendertest::makeQuad(Rect(0, 0, 4, 4), Color4B::WHITE);
    target->begin(&renderer);
    renderer.addQuads(0, DrawState{texture, state}, &quad, 1);
    renderer.addCustom(0, [] { ADD_FAILURE() << "callbacks do not run without a context"; });
    target->end(&renderer);
    renderer.render();
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    EXPECT_EQ(renderer.getStats().drawCalls, 0u);

    // The bytes start as 0xAB, so no pixel is transparent beforehand. Counting all 16 as
    // transparent proves that the failed read still cleared the buffer.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 0xAB);
    EXPECT_FALSE(target->readPixels(pixels.data()));
    EXPECT_EQ(countTransparentPixels(pixels.data(), 16), 16u);
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    // Still only the line from the first shared() call; none of the steps since then added
    // another.
    EXPECT_EQ(log.lines().size(), 1u);
    AutoreleasePool::getInstance()->clear();
}

TEST(GLContextSetup, WithoutAnEglDisplayNothingCrashes)
{
    char self[PATH_MAX] = {};
    // readlink() writes no terminator. Leaving out the last byte of the zeroed array guarantees
    // one.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("ENGINE_TEST_WITHOUT_DISPLAY=1");
    env.emplace_back("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json");  // the EGL loader finds no driver
    // The pointers are taken only once env is complete, because a growing vector moves its strings
    // and would leave earlier pointers dangling. The list must end in a null pointer.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=WithoutDisplay.*";
    char* argv[] = {self, filter.data(), nullptr};
    pid_t pid = 0;
    // A spawned program starts with fresh memory, so it does not inherit a GL context that earlier
    // tests created here.
    ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An exit code exists only after a normal exit, so death by a signal is ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (its output is above)";
}
