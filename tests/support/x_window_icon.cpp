/*
 * Reads a window's _NET_WM_ICON property from this process's display and unpacks its first
 * picture. Two items give the width and height, and width * height pixel items follow them.
 */
#include "x_window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

std::optional<x_window_icon> read_x_window_icon(unsigned long window)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                                     &XCloseDisplay);
    if (!display)
        return std::nullopt;
    const Atom property = XInternAtom(display.get(), "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1 << 20 CARDINAL items without deleting the property; Xlib counts this length
    // in 32-bit units.
    if (XGetWindowProperty(display.get(), window, property, 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &left, &data) != Success)
        return std::nullopt;
    // Owned before the checks, so every later return frees the data.
    const std::unique_ptr<unsigned char, decltype(&XFree)> owned(data, &XFree);
    // Xlib hands 32-bit items to its client as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    if (!data || format != 32 || count < 2)
        return std::nullopt;
    x_window_icon icon;
    icon.width = static_cast<int>(items[0]);
    icon.height = static_cast<int>(items[1]);
    const unsigned long pixels = static_cast<unsigned long>(icon.width) * icon.height;
    // A 16x16 picture needs a count of at least 2 + 256 = 258 items. Any later pictures in the
    // property stay unread.
    if (icon.width <= 0 || icon.height <= 0 || count < 2 + pixels)
        return std::nullopt;
    for (unsigned long i = 0; i < pixels; ++i)
        icon.argb.push_back(static_cast<uint32_t>(items[2 + i]));
    return icon;
}
