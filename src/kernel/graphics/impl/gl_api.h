#pragma once

// OpenGL 3.3 core entry points; the system's GL library exports them all.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
