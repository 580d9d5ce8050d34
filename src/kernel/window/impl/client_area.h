#pragma once

// The window's drawing area as the window system made it, which is not always what was asked.

#include "core/geometry.h"

#include <SDL2/SDL_video.h>

namespace ovra::kernel_impl {

// The size of the window's drawing area in pixels. On X it is asked of the server: SDL reports
// the size of a full-screen request as soon as it makes it, whether or not a window manager
// grants it.
core::ipoint ClientAreaSize(SDL_Window* window);

// Whether a window manager runs that can grant a full-screen request. An X display without
// one (a kiosk, a virtual display) leaves every such request unanswered.
bool HasWindowManager(SDL_Window* window);

// Waits until the drawing area has the size, for at most the milliseconds given (a window
// manager takes a moment to carry a request out); whether it came.
bool AwaitClientAreaSize(SDL_Window* window, core::ipoint size, unsigned limit_ms);

} // namespace ovra::kernel_impl
