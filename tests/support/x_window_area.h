#pragma once

#include "core/geometry.h"

#include <optional>

// Where the X server has the drawing area of a window (an X11 window id) on this process's
// display, in screen pixels; nothing when the display cannot be opened or the window is gone.
std::optional<ovra::core::irect> read_x_window_area(unsigned long window);
