/*
 * Floods the transparent areas of line art with palette colours, on a worker or on the calling
 * thread, and hands the result over through the main thread's queue. Either way the caller takes a
 * reference, the scan writes the pixel copy, and the posted task uploads it, tells the delegate
 * and drops the reference. While a worker runs, the main thread reads only the atomic progress and
 * the saved line art, not the pixels being written.
 */
#include "v2.0/Pattern.h"

#include <memory>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Image.h"
#include "v2.0/ScribbleUtil.h"

namespace {
constexpr const char* kPercentKey = "Pattern::loadPercent";

int clampInto(float value, int count)
{
    // Written as a negation so that NaN also gives 0; the upper limit is tested before the cast,
    // since converting a float too large for int is undefined.
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(value);
}
} // namespace

const engine::Color4B Pattern::_patternStartColor(10, 10, 10, 255);
const engine::Color4B Pattern::_patternEndColor(250, 250, 250, 255);
const int Pattern::_patternColorStep = 5;

Pattern* Pattern::create(const std::string& path) { return engine::createWithInit<Pattern>(path); }

Pattern::Pattern()
{
    const engine::Color4B& from = _patternStartColor;
    const engine::Color4B& to = _patternEndColor;
    // (250 - 10) / 5 + 1 = 49 steps per channel, so 117649 colours. Steps of 5 keep neighbouring
    // colours apart under the colouring shader's tolerance of 1/255, and starting at 10 keeps them
    // off black.
    const int steps = (to.r - from.r) / _patternColorStep + 1;
    m_patternColors.reserve(std::size_t(steps) * steps * steps);
    for (int b = from.b; b <= to.b; b += _patternColorStep)
        for (int g = from.g; g <= to.g; g += _patternColorStep)
            for (int r = from.r; r <= to.r; r += _patternColorStep)
                m_patternColors.emplace_back(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255);
}

Pattern::~Pattern()
{
    unschedule(kPercentKey);
    engine::log("Pattern::~Pattern()");
}

bool Pattern::init(const std::string& path)
{
    if (!BoundaryFillNode::init(path)) return false;
    m_LineArtPixels = m_Pixels;
    schedule([this](float) { loadPercent(m_fPercent); }, kPercentKey);
    return true;
}

void Pattern::loadPercent(float percent)
{
    if (m_pDelegate) m_pDelegate->loadPercent(this, percent);
}

void Pattern::refreshPatternData()
{
    // The upload comes first, so the delegate finds the texture already up to date.
    updateImage();
    if (m_pDelegate) m_pDelegate->loadEnded(this);
}

// ---- the scan ----

void Pattern::fillPatternAsync()
{
    ++m_nFillsRunning;
    retain();  // given up on the main thread once the result is handed over
    try {
        std::thread([this] { scanAndHandOver(true); }).detach();
    } catch (const std::system_error& error) {
        engine::logLevel(engine::LogLevel::Error, "Pattern: no worker (%s), filling on this thread", error.what());
        // The fallback reuses the reference taken above but does not count as a running fill, so
        // the count is taken back here.
        --m_nFillsRunning;
        scanAndHandOver(false);
    }
}

void Pattern::fillPattern()
{
    retain();
    scanAndHandOver(false);
}

// The caller must have retained the pattern once; that reference is released here.
void Pattern::scanAndHandOver(bool async)
{
    scan();
    // The worker keeps no share of the reference: the last one goes with the task, on the main thread.
    std::shared_ptr<Pattern> held(this, [](Pattern* pattern) { pattern->release(); });
    // The count drops before the refresh, so a delegate that calls pickColor already reads the new
    // map, unless another fill is still running.
    engine::MainThreadQueue::getInstance()->post([held = std::move(held), async] {
        if (async) --held->m_nFillsRunning;
        held->refreshPatternData();
    });
}

void Pattern::scan()
{
    // Scans of one pattern run one after another.
    std::lock_guard<std::mutex> lock(m_mutex);
    ScribbleUtil* util = ScribbleUtil::getInstance();
    m_nFillCount = 0;
    const long start = util->getCurrentTimeByMicroseconds();
    engine::log("start      %ld %ld", start, start / 1000);
    bool reportedOut = false;
    for (int y = 1; y < m_nHeight; ++y) {
        // With a height of 100 this runs from row 99 up to row 1; row 0 and column 0 never start a
        // fill.
        const int row = m_nHeight - y;
        for (int x = 1; x < m_nWidth; ++x) {
            // Palette colours are opaque, so pixels flooded earlier are passed over and an area
            // takes just one colour.
            if (pixelAt(x, row)[3] != 0) continue;
            if (m_nFillCount >= static_cast<int>(m_patternColors.size())) {
                if (!reportedOut)
                    engine::logLevel(engine::LogLevel::Warning,
                                     "Pattern: more areas than %zu colours, the rest stay transparent",
                                     m_patternColors.size());
                reportedOut = true;
                continue;
            }
            ScanLineSeedFill(x, row, m_patternColors[std::size_t(m_nFillCount++)], kBoundary);
        }
        // Ends just below 1, at 0.99 for 100 rows; completion is signalled by loadEnded, not by
        // this value.
        m_fPercent = static_cast<float>(y) / static_cast<float>(m_nHeight);
    }
    const long end = util->getCurrentTimeByMicroseconds();
    engine::log("pre fill number %d", m_nFillCount);
    engine::log("middle     %ld %ld", end, end / 1000);
}

// ---- the region map ----

engine::Color4B Pattern::pickColor(const engine::Vec2& nodePoint) const
{
    if (m_nWidth < 1 || m_nHeight < 1) return engine::Color4B(0, 0, 0, 0);
    const int x = clampInto(nodePoint.x, m_nWidth);
    // Node space counts from the bottom, pixel rows from the top: with height 100, y = 30 reads
    // row 70, and y = 0 is clamped to row 99.
    const int y = clampInto(static_cast<float>(m_nHeight) - nodePoint.y, m_nHeight);
    const std::uint8_t* p = (isFilling() ? m_LineArtPixels : m_Pixels).data() + (std::size_t(y) * m_nWidth + x) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

engine::Image* Pattern::getPatternImage() const
{
    return engine::Image::createWithRawData(m_Pixels.data(), m_Pixels.size(), m_nWidth, m_nHeight, false);
}

bool Pattern::savePattern(const std::string& path) const
{
    std::vector<std::uint8_t> rgb(m_Pixels);
    // Makes the copy opaque, leaving the transparent pixels of the map itself untouched.
    for (std::size_t i = 3; i < rgb.size(); i += 4) rgb[i] = 255;
    engine::Image* image = engine::Image::createWithRawData(rgb.data(), rgb.size(), m_nWidth, m_nHeight, false);
    return image && image->saveToFile(path);
}
