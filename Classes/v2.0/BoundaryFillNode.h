#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"

// A line-art picture whose closed areas are filled where touched, like a paint bucket: the node keeps its own
// RGBA copy of the picture's pixels (rows top first), floods an area with a scan-line seed fill that stops at
// opaque black, and uploads the copy to the picture's texture when asked. Pixel (x, y) is column x, row y from
// the top; points outside the picture are never read or written.
class BoundaryFillNode : public engine::Node {
public:
    static BoundaryFillNode* create(const std::string& path);
    ~BoundaryFillNode() override;

    // Loads the picture (converted to 8-bit RGBA), shows it as a child at the node's centre with a texture of
    // its own and copies its pixels. False, with a log line, when it cannot be loaded.
    using engine::Node::init;
    virtual bool init(const std::string& path);

    engine::Size getSize() const;
    engine::Sprite* getLineArt() const { return m_pLineArt.get(); }
    // The largest alpha difference that still counts as the boundary colour.
    void setBoundaryTolerance(int tolerance) { m_nBoundaryTolerance = tolerance; }
    int getBoundaryTolerance() const { return m_nBoundaryTolerance; }

    // Floods the area under the world point with `color` (boundary: opaque black). Only the copy changes.
    void fill(const engine::Color4B& color, const engine::Vec2& worldPoint);
    // Uploads the whole copy into the line art's texture.
    void updateImage();

    // One pixel of the copy; outside the picture reads (0, 0, 0, 0) and writes nothing.
    engine::Color4B getPixelColor(int x, int y) const;
    void setPixelColor(int x, int y, const engine::Color4B& color);

    bool checkBounds(int x, int y) const;
    // True when the pixel is not boundary (same RGB, alpha within the tolerance).
    bool checkBounds(int x, int y, const engine::Color4B& boundary) const;
    bool checkBounds(const engine::Color4B& color, const engine::Color4B& boundary) const;
    // Inside, not boundary and not already the fill colour.
    bool IsPixelValid(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary) const;
    // Paints from x rightwards (leftwards) while inside and not boundary; the count painted.
    int fillLineRight(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);
    int fillLineLeft(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);
    int SkipInvalidInLine(int x, int y, int xRight, const engine::Color4B& fill, const engine::Color4B& boundary) const;
    // Seeds on row y for the valid runs between xLeft and xRight (a run beginning at xRight included).
    void SearchLineNewSeed(std::vector<std::pair<int, int>>& stack, int xLeft, int xRight, int y,
                           const engine::Color4B& fill, const engine::Color4B& boundary) const;
    // The scan-line fill from the seed pixel; seeds are taken last in, first out.
    void ScanLineSeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);
    // An 8-connected flood from the pixel, with an explicit stack (the area's size does not deepen the call).
    void boundarySeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);

    static const int direction_8[8][2];

protected:
    BoundaryFillNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    static constexpr engine::Color4B kBoundary{0, 0, 0, 255};

    std::uint8_t* pixelAt(int x, int y) { return &m_Pixels[(std::size_t(y) * m_nWidth + x) * 4]; }
    const std::uint8_t* pixelAt(int x, int y) const { return &m_Pixels[(std::size_t(y) * m_nWidth + x) * 4]; }

    engine::RefPtr<engine::Sprite> m_pLineArt;
    std::vector<std::uint8_t> m_Pixels;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBoundaryTolerance = 0;
};
