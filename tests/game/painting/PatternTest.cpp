// Region maps: areas numbered by a bottom-up scan, the worker's result handed over on the main thread, and the
// pattern kept alive while its fill runs.
#include "PatternFixture.h"

#include <cstring>
#include <thread>

#include "engine/2d/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "v2.0/Pattern.h"

using namespace engine;

namespace {
// Keeps what a pattern reports, for the test to check after stepping frames. Create it on the main
// thread, because mainThread is taken from the constructing thread.
struct Recorder : PatternLoadDelegate {
    void loadPercent(Pattern*, float percent) override { percents.push_back(percent); }
    void loadEnded(Pattern*) override
    {
        ++ended;
        // Overwritten by each report, so it speaks for the latest one only.
        endedOnMain = std::this_thread::get_id() == mainThread;
    }
    std::vector<float> percents;
    int ended = 0;
    bool endedOnMain = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

class PatternMap : public painting::PatternFixture {
protected:
    // The pattern goes into the running scene so that it takes part in the frames that h().step()
    // runs, which is where its reports arrive.
    Pattern* onStage(const std::string& path)
    {
        Pattern* pattern = Pattern::create(path);
        EXPECT_NE(pattern, nullptr);
        if (pattern) scene->addChild(pattern);
        return pattern;
    }
    // A copy of the whole pixel buffer, so two maps can be compared byte for byte.
    static std::vector<std::uint8_t> bytes(const Pattern* pattern)
    {
        Image* image = pattern->getPatternImage();
        return std::vector<std::uint8_t>(image->getData(), image->getData() + image->getDataLen());
    }
};

const std::vector<std::string> kBands = {
    ".....",  // reached from nowhere: the top row never seeds
    "#####",
    ".....",
    "#####",
    "..w..",  // a pixel that is not transparent is flooded with its area
    "#####",
    ".....",
};
} // namespace

// Each channel has (250 - 10) / 5 + 1 = 49 values, hence 49 * 49 * 49 = 117649 colours. Red moves
// on with every entry, green every 49 and blue every 2401.
TEST_F(PatternMap, TheColourListRunsRedFastestFrom10To250InStepsOf5)
{
    Pattern* pattern = Pattern::create(textPicture("one.png", {"."}));
    ASSERT_NE(pattern, nullptr);
    const std::vector<Color4B>& colours = pattern->getPatternColors();
    ASSERT_EQ(colours.size(), 117649u);
    EXPECT_EQ(colours[0], Color4B(10, 10, 10, 255));
    EXPECT_EQ(colours[1], Color4B(15, 10, 10, 255));
    EXPECT_EQ(colours[48], Color4B(250, 10, 10, 255));
    EXPECT_EQ(colours[49], Color4B(10, 15, 10, 255));
    EXPECT_EQ(colours[49 * 49], Color4B(10, 10, 15, 255));
    EXPECT_EQ(colours.back(), Color4B(250, 250, 250, 255));
}

TEST_F(PatternMap, AreasAreFloodedInTheOrderOfABottomUpScan)
{
    Pattern* pattern = onStage(textPicture("bands.png", kBands));
    ASSERT_NE(pattern, nullptr);
    pattern->fillPattern();
    EXPECT_EQ(pattern->getFillCount(), 3);
    // Pixel rows count from the top here, so row 6 is the bottom one. It is scanned first and gets
    // the first colour; rows 4 and 2 follow.
    EXPECT_EQ(pattern->getPixelColor(0, 6), Color4B(10, 10, 10, 255));
    EXPECT_EQ(pattern->getPixelColor(2, 4), Color4B(15, 10, 10, 255));
    EXPECT_EQ(pattern->getPixelColor(4, 2), Color4B(20, 10, 10, 255));
    EXPECT_EQ(pattern->getPixelColor(0, 0), Color4B(0, 0, 0, 0));
    // Line pixels keep their own colour in the map, which is how they stay distinct from the
    // unreached top row with its alpha of 0.
    EXPECT_EQ(pattern->getPixelColor(3, 1), Color4B(0, 0, 0, 255));
    EXPECT_EQ(threadLog->count("pre fill number 3"), 1);
    EXPECT_EQ(threadLog->count("start      "), 1);
    EXPECT_EQ(threadLog->count("middle     "), 1);
}

// The top row does not seed an area, but a flood that starts lower down still reaches it, so here
// it is coloured like the rest.
TEST_F(PatternMap, APictureWithoutLinesIsOneArea)
{
    Pattern* pattern = onStage(textPicture("empty.png", {"....", "....", "...."}));
    ASSERT_NE(pattern, nullptr);
    pattern->fillPattern();
    EXPECT_EQ(pattern->getFillCount(), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pattern->getPixelColor(x, y), Color4B(10, 10, 10, 255));
}

TEST_F(PatternMap, TheWorkerGivesTheSameMapAndItsResultArrivesOnTheMainThread)
{
    const std::string path = grid("grid.png", 300, 200, 7);
    Pattern* sync = onStage(path);
    Pattern* async = onStage(path);
    ASSERT_TRUE(sync && async);
    Recorder syncReports, asyncReports;
    sync->setDelegate(&syncReports);
    async->setDelegate(&asyncReports);
    h().step(3);
    // One report per frame, even while nothing is being filled.
    EXPECT_EQ(asyncReports.percents, std::vector<float>(3, 0.0f)) << "before any fill the progress is 0";

    sync->fillPattern();
    // The map itself is complete when fillPattern() returns; only the loadEnded report waits for a
    // frame.
    EXPECT_EQ(syncReports.ended, 0) << "the result is handed over in a later frame";
    async->fillPatternAsync();
    // No frame has run since the call, so the result cannot have been handed over yet, however
    // fast the worker was.
    EXPECT_TRUE(async->isFilling());
    ASSERT_TRUE(stepUntil([&] { return asyncReports.ended == 1 && syncReports.ended == 1; }));
    EXPECT_TRUE(asyncReports.endedOnMain);
    EXPECT_FALSE(async->isFilling());
    EXPECT_EQ(async->getFillCount(), sync->getFillCount());
    EXPECT_EQ(bytes(async), bytes(sync));
    asyncReports.percents.clear();
    h().step();
    // Progress stops at the last row index over the height, 199 / 200, and does not reach 1. Use
    // loadEnded, not a percentage of 1, to detect the end.
    EXPECT_EQ(asyncReports.percents, std::vector<float>{199.0f / 200.0f});
}

TEST_F(PatternMap, PicksReadTheLineArtWhileAFillRunsAndClampToThePicture)
{
    Pattern* pattern = onStage(textPicture("bands.png", kBands));
    ASSERT_NE(pattern, nullptr);
    pattern->fillPatternAsync();
    // Node point (2, 0.5) is the bottom row, (2, 0) would be the row below it.
    EXPECT_EQ(pattern->pickColor(Vec2(2, 0.5f)), Color4B(0, 0, 0, 0));
    // Both picks give the line art's transparent pixel, because no frame has handed over the map.
    // Height 7 minus 0 is row 7, which is clamped to the last row, 6.
    EXPECT_EQ(pattern->pickColor(Vec2(2, 0)), Color4B(0, 0, 0, 0));
    ASSERT_TRUE(stepUntil([&] { return !pattern->isFilling(); }));
    EXPECT_EQ(pattern->pickColor(Vec2(2, 0)), Color4B(10, 10, 10, 255));
    EXPECT_EQ(pattern->pickColor(Vec2(-5, 99)), Color4B(0, 0, 0, 0)) << "the top-left pixel";
    // x is clamped from 99 to 4, and 7 - 1.5 = 5.5 falls in row 5, the lowest line.
    EXPECT_EQ(pattern->pickColor(Vec2(99, 1.5f)), Color4B(0, 0, 0, 255)) << "the right end of the bottom line";
}

TEST_F(PatternMap, MoreAreasThanColoursLeavesTheLastOnesTransparent)
{
    // Lone transparent pixels at odd columns and rows: 350 x 350 = 122500 areas.
    Pattern* pattern = onStage(drawnPicture("dots.png", 700, 700, [](int x, int y) {
        return x % 2 && y % 2 ? Color4B(0, 0, 0, 0) : Color4B(0, 0, 0, 255);
    }));
    ASSERT_NE(pattern, nullptr);
    pattern->fillPattern();
    // The count stops at the number of colours: 122500 - 117649 = 4851 areas are left without one.
    EXPECT_EQ(pattern->getFillCount(), 117649);
    EXPECT_EQ(pattern->getPixelColor(1, 699), Color4B(10, 10, 10, 255));
    // The scan runs upwards, so the areas that miss out are those nearest the top. Pixel (1, 1) is
    // in the last row of dots to be reached.
    EXPECT_EQ(pattern->getPixelColor(1, 1), Color4B(0, 0, 0, 0));
    // Logged once for the whole fill, not once for each area left over.
    EXPECT_EQ(threadLog->count("more areas than 117649 colours"), 1);
}

TEST_F(PatternMap, TheSavedMapKeepsRedGreenAndBlueOnly)
{
    Pattern* pattern = onStage(textPicture("bands.png", kBands));
    ASSERT_NE(pattern, nullptr);
    pattern->fillPattern();
    const std::string path = h().writableDirectory() + "map.png";
    ASSERT_TRUE(pattern->savePattern(path));
    Image* saved = Image::createWithImageFile(path);
    ASSERT_NE(saved, nullptr);
    // Without alpha, an unreached area is saved as opaque black and can no longer be told from a
    // line. Only the map in memory keeps that difference.
    EXPECT_EQ(drawtest::imagePixel(saved, 0, 0), painting::rgba(0, 0, 0, 255)) << "transparent in the copy";
    EXPECT_EQ(drawtest::imagePixel(saved, 1, 6), painting::rgba(10, 10, 10, 255));
}

TEST_F(PatternMap, ADroppedPatternLivesUntilItsRunningFillIsHandedOver)
{
    RefPtr<Pattern> pattern = onStage(grid("big.png", 1024, 768, 5));
    ASSERT_TRUE(pattern);
    Recorder reports;
    pattern->setDelegate(&reports);
    pattern->fillPatternAsync();
    // The owner lets go at once, while the worker writes.
    pattern->setDelegate(nullptr);
    // Three references have to go: the scene's here, the RefPtr's next, and then the one in the
    // autorelease pool.
    pattern->removeFromParent();
    pattern = nullptr;
    AutoreleasePool::getInstance()->clear();
    // No frame has run yet, so the running fill is still holding the pattern. The destructor's log
    // line is what shows when it dies.
    EXPECT_EQ(threadLog->count("Pattern::~Pattern()"), 0);
    ASSERT_TRUE(stepUntil([&] { return threadLog->count("Pattern::~Pattern()") == 1; }));
    // The delegate was cleared before the hand-over, so the finished fill has nobody to report to.
    EXPECT_EQ(reports.ended, 0);
}

// Both calls are accepted and each ends with its own report. The second works on the map the first
// left behind, so its count is 0.
TEST_F(PatternMap, TwoFillsOfOnePatternRunOneAfterTheOther)
{
    Pattern* pattern = onStage(grid("grid.png", 400, 300, 6));
    ASSERT_NE(pattern, nullptr);
    Recorder reports;
    pattern->setDelegate(&reports);
    pattern->fillPatternAsync();
    pattern->fillPatternAsync();
    ASSERT_TRUE(stepUntil([&] { return reports.ended == 2; }));
    // Lines at every sixth pixel cut 400 columns into 67 strips and 300 rows into 50, the last
    // ones narrower: 67 * 50 = 3350 areas.
    EXPECT_EQ(threadLog->count("pre fill number 3350"), 1) << "the first fill floods every area";
    EXPECT_EQ(threadLog->count("pre fill number 0"), 1) << "the second finds them all flooded";
}
