#pragma once

// Error and trace lines of the Java bridges: the device log, error priority, tag "from jni".
void jniLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
