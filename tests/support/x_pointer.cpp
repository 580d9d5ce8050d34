/*
 * Opens this process's display, warps the pointer to root coordinates (x, y), and syncs before
 * returning.
 */
#include "x_pointer.h"

#include "x_connection.h"

#include <X11/Xlib.h>

bool warp_x_pointer(int x, int y)
{
    const x_connection display = open_x_display("", "");
    if (!display)
        return false;
    XWarpPointer(display.get(), None, DefaultRootWindow(display.get()), 0, 0, 0, 0, x, y);
    XSync(display.get(), False);
    return true;
}
