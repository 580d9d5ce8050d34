/*
 * Opens this process's display, reads the window's size and translates its origin into root
 * coordinates. The result is the rectangle from that corner to the corner plus the size.
 */
#include "x_window_area.h"

#include <X11/Xlib.h>

#include <memory>

std::optional<ovra::core::irect> read_x_window_area(unsigned long window)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                                     &XCloseDisplay);
    if (!display)
        return std::nullopt;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display.get(), window, &attributes) == 0)
        return std::nullopt;
    int left = 0, top = 0;
    Window child = 0;
    // Maps the window's (0, 0) onto the root window that spans the screen.
    if (!XTranslateCoordinates(display.get(), window, attributes.root, 0, 0, &left, &top, &child))
        return std::nullopt;
    return ovra::core::irect{left, top, left + attributes.width, top + attributes.height};
}
