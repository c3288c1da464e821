/*
 * Turns printf-style device log calls into single engine log lines. androidLog only wraps its
 * arguments for androidLogV, which formats the text, puts the priority's letter and the tag before
 * it and picks the engine level. No state is kept between calls.
 */
#include "platform/AndroidLog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace platform {

namespace {
char priorityLetter(int priority)
{
    switch (priority) {
    case kAndroidLogVerbose: return 'V';
    case kAndroidLogDebug: return 'D';
    case kAndroidLogInfo: return 'I';
    case kAndroidLogWarn: return 'W';
    case kAndroidLogError: return 'E';
    case kAndroidLogFatal: return 'F';
    default: return '?';
    }
}

engine::LogLevel levelOf(int priority)
{
    // Numbers above fatal also count as errors, although their letter is '?'; numbers below info
    // fall through to Debug.
    if (priority >= kAndroidLogError) return engine::LogLevel::Error;
    if (priority == kAndroidLogWarn) return engine::LogLevel::Warning;
    if (priority == kAndroidLogInfo) return engine::LogLevel::Info;
    return engine::LogLevel::Debug;
}
} // namespace

void androidLogV(int priority, const char* tag, const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed < 0) {
        // A negative result means the text could not be formatted, so the raw format is logged
        // instead.
        text = format;
    } else {
        // One byte more for the terminator: "abc" needs 3, gets a buffer of 4, and 3 are kept.
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    std::string line;
    line += priorityLetter(priority);
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    line += text;
    engine::logLine(levelOf(priority), line);
}

void androidLog(int priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    androidLogV(priority, tag, format, args);
    va_end(args);
}

} // namespace platform
