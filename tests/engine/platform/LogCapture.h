#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Collects every engine log line while alive (and keeps them off stderr).
class LogCapture {
public:
    LogCapture()
    {
        _previous = engine::setLogHook([this](engine::LogLevel, const std::string& line) { _lines.push_back(line); });
        engine::setLogEcho(false);
    }
    ~LogCapture()
    {
        engine::setLogEcho(true);
        engine::setLogHook(_previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    // Lines that contain the text.
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : _lines) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    engine::LogHook _previous;
    std::vector<std::string> _lines;
};

} // namespace testing_support
