#pragma once

#include "x_screen.h"

#include <cstdint>

// What the game's screens show its player, checked on the pixels the X server shows.

// Each channel of two 0xRRGGBB colours within the tolerance.
bool near_rgb(uint32_t rgb, uint32_t expected, int tolerance = 8);

// The studio's logo centred on (x, y): an orange disc with its teal ring around it.
bool shows_logo(const x_screen_area& screen, int x, int y);
