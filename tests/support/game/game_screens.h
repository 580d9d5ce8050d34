#pragma once

#include "x_screen.h"

// What the game's screens show its player, checked on the pixels the X server shows.

// The game's logo centred on (x, y): the green hill of its medallion, in the gold rim around it.
bool shows_logo(const x_screen_area& screen, int x, int y);
