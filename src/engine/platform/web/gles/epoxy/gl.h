#pragma once

// The browser has no libepoxy: WebGL 2 is OpenGL ES 3.0, whose entry points emscripten links
// directly. The renderer includes <epoxy/gl.h> as on the desktop and finds this instead.
#include <GLES3/gl3.h>
