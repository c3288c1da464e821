/*
 * Tests how GLView fits a design resolution into a window frame. A view starts with a frame;
 * setDesignResolutionSize then derives the scales, the design size, the visible area and the
 * viewport from frame, design and policy, and setFrameSize derives them again. The tests compare
 * these results with tables of worked numbers, and check that bad sizes are logged and leave the
 * earlier state as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/platform/LogCapture.h"

using engine::GLView;
using engine::Rect;
using engine::ResolutionPolicy;
using engine::Size;

namespace {

class GLViewTest : public ::testing::Test {
protected:
    // The tests do not delete the views they create, so the pool is emptied after each test to
    // keep them from piling up.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    static GLView* view(float width, float height) { return GLView::createWithRect("test", Rect(0, 0, width, height)); }
};

// For sizes and positions, which the tables give to four decimals. Scales are listed to six and
// checked against the tighter 1e-5.
constexpr float kTolerance = 1e-3f;

TEST_F(GLViewTest, CreatesWithAFrameAndNoDesignYet)
{
    GLView* glView = GLView::create("main view");
    ASSERT_NE(glView, nullptr);
    EXPECT_EQ(glView->getViewName(), "main view");
    EXPECT_EQ(glView->getFrameSize(), Size(960, 640));
    glView = view(1136, 640);
    EXPECT_EQ(glView->getFrameSize(), Size(1136, 640));
    // Until a design is set, the policy is UNKNOWN and the design equals the frame, which gives a
    // scale of 1 and a viewport over the whole frame.
    EXPECT_EQ(glView->getResolutionPolicy(), ResolutionPolicy::UNKNOWN);
    EXPECT_EQ(glView->getDesignResolutionSize(), Size(1136, 640));
    EXPECT_EQ(glView->getVisibleSize(), Size(1136, 640));
    EXPECT_EQ(glView->getScaleX(), 1.0f);
    EXPECT_EQ(glView->getViewPortRect(), Rect(0, 0, 1136, 640));

    testing_support::LogCapture log;
    // A zero width yields no view and one log line.
    EXPECT_EQ(view(0, 640), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The 960 x 640 design on the usual frames under each policy.
TEST_F(GLViewTest, PolicyTable)
{
    using P = ResolutionPolicy;
    struct Case {
        float frameW, frameH;
        P policy;
        // The design, visible and origin values are in design units; the port values are in frame
        // pixels.
        float scaleX, scaleY, designW, designH, visibleW, visibleH, originX, originY, portX, portY, portW, portH;
    };
    // For 1024x768 the ratios are 1024/960 = 1.066667 and 768/640 = 1.2. EXACT_FIT uses both.
    // NO_BORDER takes the larger: the viewport is 960 * 1.2 = 1152 wide and starts at (1024 -
    // 1152) / 2 = -64, the visible width is 1024 / 1.2 = 853.3333, and its origin is (960 -
    // 853.3333) / 2 = 53.3333. SHOW_ALL takes the smaller, leaving bars of (768 - 682.6667) / 2 =
    // 42.6667. FIXED_HEIGHT keeps 640 and changes the design width to 853.3333; FIXED_WIDTH keeps
    // 960 and changes the height to 768 / 1.066667 = 720.
    const Case cases[] = {
        {1136, 640, P::EXACT_FIT, 1.183333f, 1, 960, 640, 960, 640, 0, 0, 0, 0, 1136, 640},
        {1136, 640, P::NO_BORDER, 1.183333f, 1.183333f, 960, 640, 960, 540.8451f, 0, 49.5775f, 0, -58.6667f, 1136, 757.3333f},
        {1136, 640, P::SHOW_ALL, 1, 1, 960, 640, 960, 640, 0, 0, 88, 0, 960, 640},
        {1136, 640, P::FIXED_HEIGHT, 1, 1, 1136, 640, 1136, 640, 0, 0, 0, 0, 1136, 640},
        {1136, 640, P::FIXED_WIDTH, 1.183333f, 1.183333f, 960, 540.8451f, 960, 540.8451f, 0, 0, 0, 0, 1136, 640},

        {960, 640, P::EXACT_FIT, 1, 1, 960, 640, 960, 640, 0, 0, 0, 0, 960, 640},
        {960, 640, P::NO_BORDER, 1, 1, 960, 640, 960, 640, 0, 0, 0, 0, 960, 640},
        {960, 640, P::SHOW_ALL, 1, 1, 960, 640, 960, 640, 0, 0, 0, 0, 960, 640},
        {960, 640, P::FIXED_HEIGHT, 1, 1, 960, 640, 960, 640, 0, 0, 0, 0, 960, 640},
        {960, 640, P::FIXED_WIDTH, 1, 1, 960, 640, 960, 640, 0, 0, 0, 0, 960, 640},

        {1024, 768, P::EXACT_FIT, 1.066667f, 1.2f, 960, 640, 960, 640, 0, 0, 0, 0, 1024, 768},
        {1024, 768, P::NO_BORDER, 1.2f, 1.2f, 960, 640, 853.3333f, 640, 53.3333f, 0, -64, 0, 1152, 768},
        {1024, 768, P::SHOW_ALL, 1.066667f, 1.066667f, 960, 640, 960, 640, 0, 0, 0, 42.6667f, 1024, 682.6667f},
        {1024, 768, P::FIXED_HEIGHT, 1.2f, 1.2f, 853.3333f, 640, 853.3333f, 640, 0, 0, 0, 0, 1024, 768},
        {1024, 768, P::FIXED_WIDTH, 1.066667f, 1.066667f, 960, 720, 960, 720, 0, 0, 0, 0, 1024, 768},

        {2048, 1536, P::EXACT_FIT, 2.133333f, 2.4f, 960, 640, 960, 640, 0, 0, 0, 0, 2048, 1536},
        {2048, 1536, P::NO_BORDER, 2.4f, 2.4f, 960, 640, 853.3333f, 640, 53.3333f, 0, -128, 0, 2304, 1536},
        {2048, 1536, P::SHOW_ALL, 2.133333f, 2.133333f, 960, 640, 960, 640, 0, 0, 0, 85.3333f, 2048, 1365.3333f},
        {2048, 1536, P::FIXED_HEIGHT, 2.4f, 2.4f, 853.3333f, 640, 853.3333f, 640, 0, 0, 0, 0, 2048, 1536},
        {2048, 1536, P::FIXED_WIDTH, 2.133333f, 2.133333f, 960, 720, 960, 720, 0, 0, 0, 0, 2048, 1536},

        {800, 480, P::EXACT_FIT, 0.833333f, 0.75f, 960, 640, 960, 640, 0, 0, 0, 0, 800, 480},
        {800, 480, P::NO_BORDER, 0.833333f, 0.833333f, 960, 640, 960, 576, 0, 32, 0, -26.6667f, 800, 533.3333f},
        {800, 480, P::SHOW_ALL, 0.75f, 0.75f, 960, 640, 960, 640, 0, 0, 40, 0, 720, 480},
        {800, 480, P::FIXED_HEIGHT, 0.75f, 0.75f, 1066.6667f, 640, 1066.6667f, 640, 0, 0, 0, 0, 800, 480},
        {800, 480, P::FIXED_WIDTH, 0.833333f, 0.833333f, 960, 576, 960, 576, 0, 0, 0, 0, 800, 480},

        {640, 960, P::EXACT_FIT, 0.666667f, 1.5f, 960, 640, 960, 640, 0, 0, 0, 0, 640, 960},
        {640, 960, P::NO_BORDER, 1.5f, 1.5f, 960, 640, 426.6667f, 640, 266.6667f, 0, -400, 0, 1440, 960},
        {640, 960, P::SHOW_ALL, 0.666667f, 0.666667f, 960, 640, 960, 640, 0, 0, 0, 266.6667f, 640, 426.6667f},
        {640, 960, P::FIXED_HEIGHT, 1.5f, 1.5f, 426.6667f, 640, 426.6667f, 640, 0, 0, 0, 0, 640, 960},
        {640, 960, P::FIXED_WIDTH, 0.666667f, 0.666667f, 960, 1440, 960, 1440, 0, 0, 0, 0, 640, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameW << "x" << c.frameH << " policy " << static_cast<int>(c.policy));
        // A new view per row, so nothing carries over from the policy before it.
        GLView* glView = view(c.frameW, c.frameH);
        glView->setDesignResolutionSize(960, 640, c.policy);
        EXPECT_EQ(glView->getResolutionPolicy(), c.policy);
        EXPECT_NEAR(glView->getScaleX(), c.scaleX, 1e-5f);
        EXPECT_NEAR(glView->getScaleY(), c.scaleY, 1e-5f);
        EXPECT_NEAR(glView->getDesignResolutionSize().width, c.designW, kTolerance);
        EXPECT_NEAR(glView->getDesignResolutionSize().height, c.designH, kTolerance);
        EXPECT_NEAR(glView->getVisibleSize().width, c.visibleW, kTolerance);
        EXPECT_NEAR(glView->getVisibleSize().height, c.visibleH, kTolerance);
        EXPECT_NEAR(glView->getVisibleOrigin().x, c.originX, kTolerance);
        EXPECT_NEAR(glView->getVisibleOrigin().y, c.originY, kTolerance);
        const Rect& port = glView->getViewPortRect();
        EXPECT_NEAR(port.origin.x, c.portX, kTolerance);
        EXPECT_NEAR(port.origin.y, c.portY, kTolerance);
        EXPECT_NEAR(port.size.width, c.portW, kTolerance);
        EXPECT_NEAR(port.size.height, c.portH, kTolerance);
    }
}

// A design of the frame's own aspect ratio (the whole 960 x 640 area kept, the extra room on one axis) under
// NO_BORDER shows exactly that design: visible size = design, origin (0, 0), one uniform scale.
TEST_F(GLViewTest, DesignOfTheFramesAspectShowsWhole)
{
    // realW and realH are the expected design size after the 960 x 640 area has been widened or
    // heightened to the frame's aspect.
    struct Case { float frameW, frameH, realW, realH; };
    const Case cases[] = {
        {1136, 640, 1136, 640}, {960, 640, 960, 640},    {1024, 768, 960, 720},  {2048, 1536, 960, 720},
        {800, 480, 3200.0f / 3, 640}, {640, 960, 960, 1440}, {1280, 800, 1024, 640}, {1920, 1080, 1137.7778f, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameW << "x" << c.frameH);
        // The smaller ratio keeps the whole 960 x 640 area inside the frame, and dividing the
        // frame by it adds the spare room to the other axis. For 800x480 the ratios are 0.8333 and
        // 0.75, so the design becomes 800 / 0.75 = 1066.6667 by 640.
        float scale = std::min(c.frameW / 960, c.frameH / 640);
        Size real(c.frameW / scale, c.frameH / scale);
        EXPECT_NEAR(real.width, c.realW, kTolerance);
        EXPECT_NEAR(real.height, c.realH, kTolerance);

        GLView* glView = view(c.frameW, c.frameH);
        // Both axis ratios are now equal, so the larger one that NO_BORDER picks is this same
        // scale and nothing is cut off.
        glView->setDesignResolutionSize(real.width, real.height, ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(glView->getScaleX(), scale, 1e-5f);
        // Compared exactly, since this policy must use a single scale for both axes and not two
        // nearly equal ones.
        EXPECT_EQ(glView->getScaleX(), glView->getScaleY());
        EXPECT_NEAR(glView->getVisibleSize().width, real.width, kTolerance);
        EXPECT_NEAR(glView->getVisibleSize().height, real.height, kTolerance);
        EXPECT_NEAR(glView->getVisibleOrigin().x, 0, kTolerance);
        EXPECT_NEAR(glView->getVisibleOrigin().y, 0, kTolerance);
        EXPECT_NEAR(glView->getViewPortRect().size.width, c.frameW, kTolerance);
        EXPECT_NEAR(glView->getViewPortRect().size.height, c.frameH, kTolerance);
    }
}

TEST_F(GLViewTest, FrameChangeFitsTheDesignAgainAndBadSizesAreIgnored)
{
    GLView* glView = view(960, 640);
    glView->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    // No second design call follows; the frame change alone must recompute the width under
    // FIXED_HEIGHT, here 1136 and then 1024 / 1.2 = 853.3333.
    glView->setFrameSize(1136, 640);
    EXPECT_EQ(glView->getDesignResolutionSize(), Size(1136, 640));
    glView->setFrameSize(1024, 768);
    EXPECT_NEAR(glView->getDesignResolutionSize().width, 853.3333f, kTolerance);
    // The full design is given again because FIXED_HEIGHT has replaced the 960 width with its own.
    glView->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
    EXPECT_NEAR(glView->getVisibleSize().width, 853.3333f, kTolerance);
    EXPECT_NEAR(glView->getVisibleOrigin().x, 53.3333f, kTolerance);

    testing_support::LogCapture log;
    // Three rejected calls: a zero frame width, a negative design width and the UNKNOWN policy.
    // Each adds one log line, and the checks below must still find the 1024x768 frame with
    // NO_BORDER.
    glView->setFrameSize(0, 768);
    glView->setDesignResolutionSize(-960, 640, ResolutionPolicy::SHOW_ALL);
    glView->setDesignResolutionSize(960, 640, ResolutionPolicy::UNKNOWN);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(glView->getFrameSize(), Size(1024, 768));
    EXPECT_EQ(glView->getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
    EXPECT_NEAR(glView->getVisibleSize().width, 853.3333f, kTolerance);
}

} // namespace
