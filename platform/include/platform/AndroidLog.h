#pragma once

#include <cstdarg>

namespace platform {

// Priorities of the device's log.
enum AndroidLogPriority : int {
    kAndroidLogVerbose = 2,
    kAndroidLogDebug = 3,
    kAndroidLogInfo = 4,
    kAndroidLogWarn = 5,
    kAndroidLogError = 6,
    kAndroidLogFatal = 7,
};

// The device's log, printf-style. Each call becomes one engine log line "<P>/<tag>: <text>", P being the
// priority's letter (V D I W E F, '?' for others); the engine level follows the priority (verbose and debug ->
// Debug, info -> Info, warn -> Warning, error and fatal -> Error).
void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void androidLogV(int priority, const char* tag, const char* format, va_list args);

} // namespace platform
