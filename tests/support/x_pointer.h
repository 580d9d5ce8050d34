#pragma once

// Puts the pointer of this process's display at (x, y) of the screen as another program does
// (a remote desktop, a script): the X server warps it, and no input device reports a motion.
// False when the display cannot be opened.
bool warp_x_pointer(int x, int y);
