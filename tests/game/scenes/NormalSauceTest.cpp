// The normal kitchen's oil and sauce: canvases over the dough measured against the full pictures, on real GL.
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "v2.0/ScribbleNode.h"

namespace scenes_test {
namespace {

// What the stand-in disc of width x height covers as a baseline: 100 minus its transparent percentage,
// truncated.
int discBaseline(int width, int height, int canvasWidth, int canvasHeight)
{
    // Pixels are tested at their centres, hence the + 0.5f. For a picture larger than the canvas
    // left and bottom turn negative, so only its middle part is counted: 600 x 600 on 400 x 400
    // gives left = -100 and the result 100, since the canvas corners lie about 283 from the
    // centre, within the radius of 300.
    long inside = 0;
    const float cx = width / 2.0f, cy = height / 2.0f;
    const int left = (canvasWidth - width) / 2, bottom = (canvasHeight - height) / 2;
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x) {
            const int px = x - left, py = y - bottom;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const float dx = (px + 0.5f - cx) / cx, dy = (py + 0.5f - cy) / cy;
            inside += dx * dx + dy * dy <= 1.0f;
        }
    // Widened before the multiplication, so the product is not formed in int.
    const long total = static_cast<long>(canvasWidth) * canvasHeight;
    // The final cast cuts the fraction off: a 400 x 400 disc on a canvas of the same size covers
    // about 78.5 percent and yields 78.
    return static_cast<int>(100.0f - static_cast<float>(total - inside) * 100.0f / static_cast<float>(total));
}

// Truncates the same way as discBaseline(), so the two can be compared as whole numbers.
int coverage(ScribbleNode* canvas) { return static_cast<int>(100.0f - canvas->getCanvas()->getPercentageTransparent()); }

// Paints the whole full picture centred on the canvas, as a finished liquid looks.
void paintFull(ScribbleNode* canvas, const std::string& picture)
{
    // The callers run a step() after this before the coverage is measured again.
    engine::Sprite* full = engine::Sprite::create(picture);
    full->setPosition(canvas->getCanvasSize().width / 2.0f, canvas->getCanvasSize().height / 2.0f);
    canvas->paint(full);
}

class NormalSauce : public NormalKitchenTest {
protected:
    // Pictures that a test wants to replace must be written before this call, because the kitchen
    // is set up here.
    void ready()
    {
        // The counters belong to the class and not to one kitchen, so a value left by an earlier
        // test would shift the strokes at which this one is measured.
        MakeNormalPizzaScene::oilStrokeCount() = 0;
        MakeNormalPizzaScene::sauceStrokeCount() = 0;
        kitchenWithDoughInPan();
        advance(0.6f); // the tools slide in
    }
    // One touch on the tool with `moves` small moves.
    void brush(DragNode* tool, int moves)
    {
        std::vector<engine::Vec2> path;
        // The x offset alternates between 12 and -12, so the tool stays near where it was touched:
        // two moves are (12, -4) and (-12, -4).
        for (int i = 0; i < moves; ++i) path.push_back(engine::Vec2(i % 2 ? -12.0f : 12.0f, -4.0f));
        dragPath(onScreen(tool), path);
    }
    // The child is used without a null check, so the tool must already carry its liquid, that is,
    // it must have dipped.
    std::uint8_t liquidOnTool(DragNode* tool, const char* name) const { return tool->getChildByName(name)->getOpacity(); }
};

TEST_F(NormalSauce, TheBaselinesAreWhatTheFullPicturesCoverOfTheCanvas)
{
    ready();
    EXPECT_TRUE(played("vo_brush_oil.mp3"));
    ASSERT_NE(kitchen->m_pOilScribble, nullptr);
    EXPECT_EQ(kitchen->m_pOilScribble->getCanvasSize(), engine::Size(400.0f, 400.0f));
    const int expected = discBaseline(400, 400, 400, 400);
    // The disc touches the canvas edges but leaves the corners free, so a baseline of 100 here
    // would mean that the picture was not measured.
    EXPECT_LT(expected, 100);
    EXPECT_EQ(kitchen->m_nOilBaseline, expected);
    EXPECT_EQ(kitchen->m_nSauceBaseline, expected);
    EXPECT_EQ(coverage(kitchen->m_pOilScribble), 0);
}

TEST_F(NormalSauce, PicturesOfAnotherSizeThanTheDoughAreMeasuredAndFilledCentredAsTheCanvasShowsThem)
{
    writeDisc("content/make/normal/make/oil2.png", 600, 600);   // beyond the canvas on every side
    writeDisc("content/make/normal/make/sauce2.png", 200, 300); // inside it
    ready();
    // Expected are 100 for the oil and 29 for the sauce, whose disc covers about 47,124 of the
    // 160,000 pixels.
    EXPECT_EQ(kitchen->m_nOilBaseline, discBaseline(600, 600, 400, 400));
    EXPECT_EQ(kitchen->m_nOilBaseline, 100);
    EXPECT_EQ(kitchen->m_nSauceBaseline, discBaseline(200, 300, 400, 400));

    // The goal is reached only when the canvas is covered as the centred picture covers it, and the fill then
    // covers exactly that.
    MakeNormalPizzaScene::oilStrokeCount() = 18;
    DragNode* oil = kitchen->m_pOilBrush;
    brush(oil, 1); // dips
    brush(oil, 1);
    EXPECT_TRUE(oil->getTouchEnabled()) << "19 strokes: not measured";
    brush(oil, 1);
    EXPECT_TRUE(oil->getTouchEnabled()) << "measured, far from the goal";
    EXPECT_EQ(MakeNormalPizzaScene::oilStrokeCount(), 20);
    paintFull(kitchen->m_pOilScribble, "content/make/normal/make/oil2.png");
    step();
    // The next stroke is the 40th, which is measured again. With the full picture painted the goal
    // is met, and finishing sets the count back to 0.
    MakeNormalPizzaScene::oilStrokeCount() = 39;
    brush(oil, 1);
    EXPECT_FALSE(oil->getTouchEnabled()) << "done";
    EXPECT_EQ(MakeNormalPizzaScene::oilStrokeCount(), 0);

    advance(0.6f);
    DragNode* spoon = kitchen->m_pSauceSpoon;
    // The dip does not count, so the brush after it is stroke 20 and is measured at once.
    MakeNormalPizzaScene::sauceStrokeCount() = 19;
    brush(spoon, 1); // dips
    // The point lies far outside the 400 x 400 canvas, so the measurement that follows still finds
    // the goal unmet.
    kitchen->m_pSauceScribble->paint(engine::Vec2(10000.0f, 10000.0f)); // nothing
    brush(spoon, 1);
    EXPECT_TRUE(spoon->getTouchEnabled());
    paintFull(kitchen->m_pSauceScribble, "content/make/normal/make/sauce2.png");
    step();
    MakeNormalPizzaScene::sauceStrokeCount() = 39;
    brush(spoon, 1);
    EXPECT_FALSE(spoon->getTouchEnabled()) << "done";
    step();
    // Equality matters here: a fill that was stretched to the canvas or set off centre would give
    // another percentage than the baseline.
    EXPECT_EQ(coverage(kitchen->m_pOilScribble), kitchen->m_nOilBaseline);
    EXPECT_EQ(coverage(kitchen->m_pSauceScribble), kitchen->m_nSauceBaseline);
}

TEST_F(NormalSauce, TheBrushDipsOnItsFirstMoveInTheOilAndItsLiquidFadesWithTheMeasuredCoverage)
{
    ready();
    DragNode* oil = kitchen->m_pOilBrush;
    // The brush's action point lies 48 above its position, in the oil.
    harness->touchDown(0, onScreen(oil));
    step();
    harness->touchUp(0, onScreen(oil));
    step();
    EXPECT_FALSE(kitchen->m_bOilDipped) << "a touch alone does not dip";
    EXPECT_EQ(coverage(kitchen->m_pOilScribble), 0);

    brush(oil, 1);
    EXPECT_TRUE(kitchen->m_bOilDipped);
    EXPECT_EQ(MakeNormalPizzaScene::oilStrokeCount(), 0) << "the dip is no stroke";
    ASSERT_NE(oil->getChildByName("brush_oil"), nullptr);

    MakeNormalPizzaScene::oilStrokeCount() = 18;
    brush(oil, 1);
    EXPECT_EQ(liquidOnTool(oil, "brush_oil"), 255) << "not measured at 19";
    brush(oil, 1);
    const int c = coverage(kitchen->m_pOilScribble);
    // The opacity runs from 225 with nothing covered to 25 at the baseline. With a baseline of 78,
    // a coverage of 39 gives 225 - 100 = 125.
    EXPECT_EQ(liquidOnTool(oil, "brush_oil"), static_cast<std::uint8_t>(225.0 - c * 200.0 / kitchen->m_nOilBaseline));
    EXPECT_TRUE(oil->getTouchEnabled());

    paintFull(kitchen->m_pOilScribble, "content/make/normal/make/oil2.png");
    step();
    // The next stroke is the 60th and so a measured one. Coverage then equals the baseline, which
    // leaves 225 - 200 = 25.
    MakeNormalPizzaScene::oilStrokeCount() = 59;
    brush(oil, 1);
    EXPECT_EQ(liquidOnTool(oil, "brush_oil"), 25);
    EXPECT_FALSE(oil->getTouchEnabled());
    EXPECT_TRUE(played("vo_add_sauce.mp3"));
    EXPECT_TRUE(kitchen->m_pSauceSpoon->getMovable());
}

TEST_F(NormalSauce, TheSpoonFollowsNoFingerUntilTheOilIsDoneAndTheCheeseComesAfterTheSauce)
{
    ready();
    DragNode* spoon = kitchen->m_pSauceSpoon;
    const engine::Vec2 home = spoon->getPosition();
    // Five moves are more than a dip needs, so an unchanged position and flag show that the spoon
    // is locked and not merely touched too briefly.
    brush(spoon, 5);
    EXPECT_EQ(spoon->getPosition(), home);
    EXPECT_FALSE(kitchen->m_bSauceDipped);

    // Setting the flag by hand saves the dip, so the single brush below already counts as stroke
    // 20.
    kitchen->m_bOilDipped = true;
    paintFull(kitchen->m_pOilScribble, "content/make/normal/make/oil2.png");
    step();
    MakeNormalPizzaScene::oilStrokeCount() = 19;
    brush(kitchen->m_pOilBrush, 1);
    ASSERT_TRUE(spoon->getMovable());
    advance(0.6f);
    // This brush is spent on the dip. The sauce counter is therefore set only afterwards, and the
    // next brush is the measured one.
    brush(spoon, 1);
    EXPECT_TRUE(kitchen->m_bSauceDipped);
    paintFull(kitchen->m_pSauceScribble, "content/make/normal/make/sauce2.png");
    step();
    MakeNormalPizzaScene::sauceStrokeCount() = 19;
    brush(spoon, 1);
    EXPECT_FALSE(spoon->getTouchEnabled());
    // Together the two waits place the grater's arrival between 1.9 and 2.1 seconds after the
    // sauce is done. By then the kitchen has let go of both tools.
    advance(1.9f);
    EXPECT_EQ(kitchen->m_pGrater, nullptr);
    advance(0.2f);
    EXPECT_NE(kitchen->m_pGrater, nullptr);
    EXPECT_EQ(kitchen->m_pSauceSpoon, nullptr);
    EXPECT_EQ(kitchen->m_pOilBrush, nullptr);
}

} // namespace
} // namespace scenes_test
