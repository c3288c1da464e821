#pragma once

#include <jni.h>

// The app-init entry the library-load hook calls once: logs its name (debug, tag "main") and creates the one
// GameApp, which the engine keeps as its application for the life of the process.
void nativeAppInit(JNIEnv* env);
