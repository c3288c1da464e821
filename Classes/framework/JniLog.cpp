/*
 * Packs the variable arguments into a va_list for the platform's log call.
 */
#include "framework/JniLog.h"

#include <cstdarg>

#include "platform/AndroidLog.h"

void jniLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    platform::androidLogV(platform::kAndroidLogError, "from jni", format, args);
    va_end(args);
}
