#pragma once

// The OpenGL ES 2.0 API as the engine and the game use it.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
