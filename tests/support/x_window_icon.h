#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The icon a window gives the desktop, as the X server holds it in the window's _NET_WM_ICON
// property (its first picture).
struct x_window_icon {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, row by row.
    std::vector<uint32_t> argb;

    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

// The icon of the X window (an X11 window id) on this process's display; nothing when the
// display cannot be opened or the window has no icon.
std::optional<x_window_icon> read_x_window_icon(unsigned long window);
