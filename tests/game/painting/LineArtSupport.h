#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Drawing.h"
#include "PaintingTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace painting {

// Small pictures written out as text, one character a pixel, rows top first, in the legend of the stand-in
// pack's line drawings (Drawing.h).
inline engine::Color4B textPixel(char c)
{
    std::array<std::uint8_t, 4> rgba{};
    EXPECT_TRUE(assetgen::drawingPixel(c, &rgba)) << "unknown picture character '" << c << "'";
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The stand-in pack's line drawing content/painting/<name> (made from assets-src/drawings/).
inline std::string packDrawing(const std::string& name) { return PIZZA_ASSET_PACK "/content/painting/" + name; }

// A picture file read back as text rows in the legend; '?' for a pixel outside it.
inline std::vector<std::string> pictureRows(const std::string& path)
{
    engine::Image* image = engine::Image::createWithImageFile(path);
    EXPECT_NE(image, nullptr) << path;
    if (!image) return {};
    std::vector<std::string> rows(std::size_t(image->getHeight()), std::string(std::size_t(image->getWidth()), '?'));
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x) {
            const std::uint8_t* p = image->getData() + (std::size_t(y) * image->getWidth() + x) * 4;
            for (char c : std::string(assetgen::kDrawingCharacters))
                if (textPixel(c) == engine::Color4B(p[0], p[1], p[2], p[3])) rows[std::size_t(y)][std::size_t(x)] = c;
        }
    return rows;
}

class LineArtTest : public PaintingTest {
protected:
    std::string textPicture(const std::string& name, const std::vector<std::string>& rows)
    {
        const int height = int(rows.size()), width = int(rows.front().size());
        return picture(name, width, height, [&](int x, int y) { return textPixel(rows[y][x]); });
    }
};

// Log lines captured from any thread. Echo stays off afterwards: the capture it replaced turned it off.
class ThreadSafeLog {
public:
    ThreadSafeLog()
    {
        _previous = engine::setLogHook([this](engine::LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
        engine::setLogEcho(false);
    }
    ~ThreadSafeLog() { engine::setLogHook(_previous); }
    int count(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        int n = 0;
        for (const std::string& line : _lines) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    engine::LogHook _previous;
};

} // namespace painting
