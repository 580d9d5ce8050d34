#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an X display's screen shows, read from the X server: the pixels another program drew,
// as its user sees them.
struct x_screen_area {
    int width = 0;
    int height = 0;
    // 0xRRGGBB, row by row.
    std::vector<uint32_t> rgb;

    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

// The width x height area at (left, top) of the display's screen; nothing when the display
// cannot be opened or read or the area lies outside the screen. xauthority names the display's
// cookie file (empty: this process's).
std::optional<x_screen_area> read_x_screen_area(const std::string& display,
                                                const std::string& xauthority, int left,
                                                int top, int width, int height);
// The same for the width x height area around the centre of the screen.
std::optional<x_screen_area> read_x_screen_centre(const std::string& display,
                                                  const std::string& xauthority, int width,
                                                  int height);
