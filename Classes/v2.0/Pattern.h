#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "v2.0/BoundaryFillNode.h"
#include "v2.0/PatternLoadDelegate.h"

namespace engine {
class Image;
}

// Turns line art (black lines on a transparent ground) into a region map: every closed area is flooded with a
// colour of its own, numbered in the order a bottom-up scan finds them. The scan can run on a worker thread,
// which does only pixel work on the node's copy; its result is uploaded and reported on the main thread. A
// pattern stays alive while a fill of it runs (the fill holds a reference until its result is handed over).
class Pattern : public BoundaryFillNode {
public:
    static Pattern* create(const std::string& path);
    ~Pattern() override;

    // BoundaryFillNode's initialisation; then the progress is reported every frame.
    bool init(const std::string& path) override;

    void setDelegate(PatternLoadDelegate* delegate) { m_pDelegate = delegate; }
    PatternLoadDelegate* getDelegate() const { return m_pDelegate; }

    // Starts the scan on a worker thread and returns at once.
    void fillPatternAsync();
    // The scan on the calling thread (the main thread); its result is handed over in the next frame.
    void fillPattern();
    // The per-frame report to the delegate.
    void loadPercent(float percent);
    // Uploads the copy to the line art's texture, then tells the delegate.
    void refreshPatternData();

    // While a fill started by fillPatternAsync has not been handed over (main thread).
    bool isFilling() const { return m_nFillsRunning > 0; }
    // The colour under a point of this node's space (clamped into the picture): the region map's, or the
    // line art's while a fill runs.
    engine::Color4B pickColor(const engine::Vec2& nodePoint) const;

    // The copy as a new picture (RGBA, straight alpha); saved as red, green and blue only.
    engine::Image* getPatternImage() const;
    bool savePattern(const std::string& path) const;

    const std::vector<engine::Color4B>& getPatternColors() const { return m_patternColors; }
    // Areas flooded by the last scan (read it once the scan's result has been handed over).
    int getFillCount() const { return m_nFillCount; }
    float getPercent() const { return m_fPercent; }

    static const engine::Color4B _patternStartColor;
    static const engine::Color4B _patternEndColor;
    static const int _patternColorStep;

protected:
    Pattern();
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // The scan, then the hand-over posted to the main thread, which gives up the reference the fill holds.
    void scanAndHandOver(bool async);
    void scan();

    std::vector<engine::Color4B> m_patternColors;
    int m_nFillCount = 0;
    std::atomic<float> m_fPercent{0.0f};
    std::mutex m_mutex;
    int m_nFillsRunning = 0;
    PatternLoadDelegate* m_pDelegate = nullptr;
    // The line art as loaded, for picking while the copy is being written.
    std::vector<std::uint8_t> m_LineArtPixels;
};
