/*
 * Formats printf-style messages and sends each finished line to an optional hook, to stderr, or to
 * both. log() and logLevel() format through vformat() and meet in logLine(). The hook and the echo
 * flag are shared between threads under g_logMutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_logMutex;
LogHook g_hook;
bool g_echo = true;

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass uses up the list it is given, so it runs on a copy and args stays fresh
    // for the second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // On a formatting error the raw format text is logged instead.
    if (needed < 0) return format;
    // One extra byte for the terminator, which vsnprintf does not count in its result.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<std::size_t>(needed));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}
} // namespace

void logLine(LogLevel level, const std::string& line)
{
    LogHook hook;
    bool echo;
    {
        // Only the copying is locked. The hook runs after the lock is gone, so it may itself log
        // or call setLogHook() without deadlocking.
        std::lock_guard<std::mutex> lock(g_logMutex);
        hook = g_hook;
        echo = g_echo;
    }
    if (hook) hook(level, line);
    // With no hook the line goes to stderr even when echo is off.
    if (!hook || echo) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    logLine(LogLevel::Debug, line);
}

void logLevel(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    logLine(level, line);
}

// Returns the replaced hook so the caller can restore it later.
LogHook setLogHook(LogHook hook)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    LogHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

void setLogEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_echo = echo;
}

} // namespace engine
