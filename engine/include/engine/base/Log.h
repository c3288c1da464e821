#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style engine log. Every line goes to the capture hook when one is set, else to stderr.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLevel(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logLine(LogLevel level, const std::string& line);

using LogHook = std::function<void(LogLevel, const std::string&)>;
// Installs a hook that receives every line; returns the previous one. An empty hook restores stderr.
LogHook setLogHook(LogHook hook);
// When true (the default), lines also go to stderr while a hook is installed.
void setLogEcho(bool echo);

} // namespace engine
