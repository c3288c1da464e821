#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "PaintingTestSupport.h"
#include "engine/base/Log.h"

namespace painting {

// Small pictures written out as text, one character a pixel, rows top first:
//   '#' opaque black line, '.' transparent, '+' black of alpha 254, 'w' opaque white, 'R' 'G' 'B' 'Y' opaque
//   red, green, blue, yellow; 'a'..'e' opaque colours of their own (areas of a template).
inline engine::Color4B textPixel(char c)
{
    static const std::map<char, engine::Color4B> colours = {
        {'#', {0, 0, 0, 255}},       {'.', {0, 0, 0, 0}},       {'+', {0, 0, 0, 254}},
        {'w', {255, 255, 255, 255}}, {'R', {255, 0, 0, 255}},   {'G', {0, 255, 0, 255}},
        {'B', {0, 0, 255, 255}},     {'Y', {255, 255, 0, 255}}, {'a', {40, 60, 80, 255}},
        {'b', {100, 60, 20, 255}},   {'c', {20, 160, 90, 255}}, {'d', {200, 30, 150, 255}},
        {'e', {90, 90, 200, 255}},
    };
    const auto found = colours.find(c);
    EXPECT_NE(found, colours.end()) << "unknown picture character '" << c << "'";
    return found == colours.end() ? engine::Color4B(0, 0, 0, 0) : found->second;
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
