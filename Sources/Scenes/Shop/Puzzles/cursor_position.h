#pragma once

#include "core/geometry.h"

// Where the mouse cursor is now, in whole screen pixels; (0, 0) without a mouse.
ovra::core::ipoint CursorPosition();
