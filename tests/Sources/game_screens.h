#pragma once

#include "x_screen.h"

// What the game's screens show its player, checked on the pixels the X server shows.

// The studio's logo centred on (x, y): an orange disc with its teal ring around it.
bool shows_logo(const x_screen_area& screen, int x, int y);
