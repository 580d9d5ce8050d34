/*
 * Reads a rectangle of screen pixels from the X server as 0xRRGGBB values. Both public functions
 * open a connection and hand it to read_area, which checks the bounds, fetches the pixels with
 * XGetImage and scales each channel to 8 bits through channel. read_x_screen_centre only works out
 * the top left corner first.
 */
#include "x_screen.h"

#include "x_connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>

namespace {

// Scales a masked field to 0..255. For mask 0xF800 the shift is 11 and top is 31, so 31 gives 255
// and 16 gives 16 * 255 / 31 = 131; an 8-bit mask passes values through unchanged. A zero mask
// yields 0.
uint32_t channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long top = mask >> std::countr_zero(mask);
    return static_cast<uint32_t>(value * 255 / top);
}

std::optional<x_screen_area> read_area(Display* connection, int left, int top, int width,
                                       int height)
{
    const int screen = DefaultScreen(connection);
    // Rejects any rectangle that is not wholly on screen before asking the server for it.
    if (left < 0 || top < 0 || left + width > DisplayWidth(connection, screen) ||
        top + height > DisplayHeight(connection, screen))
        return std::nullopt;
    // XDestroyImage is a macro: it has no address to hand to the owner.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(connection, RootWindow(connection, screen), left, top,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                  ZPixmap),
        destroy);
    if (!image)
        return std::nullopt;
    x_screen_area area{width, height, {}};
    area.rgb.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            area.rgb.push_back(channel(pixel, image->red_mask) << 16 |
                               channel(pixel, image->green_mask) << 8 |
                               channel(pixel, image->blue_mask));
        }
    return area;
}

} // namespace

std::optional<x_screen_area> read_x_screen_area(const std::string& display,
                                                const std::string& xauthority, int left,
                                                int top, int width, int height)
{
    const x_connection connection = open_x_display(display, xauthority);
    if (!connection)
        return std::nullopt;
    return read_area(connection.get(), left, top, width, height);
}

std::optional<x_screen_area> read_x_screen_centre(const std::string& display,
                                                  const std::string& xauthority, int width,
                                                  int height)
{
    const x_connection connection = open_x_display(display, xauthority);
    if (!connection)
        return std::nullopt;
    const int screen = DefaultScreen(connection.get());
    // A 100-wide area on a 1920-wide screen starts at (1920 - 100) / 2 = 910. An area wider than
    // the screen gets a negative corner, which read_area rejects.
    return read_area(connection.get(), (DisplayWidth(connection.get(), screen) - width) / 2,
                     (DisplayHeight(connection.get(), screen) - height) / 2, width, height);
}
