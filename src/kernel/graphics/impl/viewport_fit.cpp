/*
 * Fits the fixed world size into a display of any shape, with bars on the sides that are left
 * over, and converts points and rectangles between world and back-buffer coordinates through that
 * fit. ScreenToWorld undoes WorldToScreen, and ClipToArea followed by ClipViewport turns a world
 * rectangle into a pixel viewport.
 */
#include "kernel/graphics/impl/viewport_fit.h"

#include "core/float_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ovra::kernel_impl {

// Example: display 1920 by 1080 and world 640 by 480 give a = 0.5625 < b = 0.75, so k = 2.25 and
// _sx = 0.75; the picture is 1440 pixels wide, leaving 240 per side, 106.67 world units, times
// 0.75 gives _ox = 80. World x 0 then lands at 80 x 3 = 240 pixels. Equal shapes leave fit as
// default-constructed.
SViewportTransform FitToDisplay(int display_width, int display_height, int world_width,
                                int world_height)
{
    SViewportTransform fit;
    const float dw = static_cast<float>(display_width), dh = static_cast<float>(display_height);
    const float w = static_cast<float>(world_width), h = static_cast<float>(world_height);
    const float a = dh / dw, b = h / w;
    if (a < b) {
        const float k = dh / h;
        fit._sx = a / b;
        fit._ox = fit._sx * ((dw - w * k) / 2.0f) / k;
    } else if (b < a) {
        const float k = dw / w;
        fit._sy = b / a;
        fit._oy = fit._sy * ((dh - h * k) / 2.0f) / k;
    }
    return fit;
}

core::point ScreenToWorld(const SViewportTransform& t, core::ipoint back_buffer,
                          core::ipoint world, float x, float y)
{
    return {(static_cast<float>(world.x) * x / static_cast<float>(back_buffer.x) - t._ox) / t._sx,
            (static_cast<float>(world.y) * y / static_cast<float>(back_buffer.y) - t._oy) / t._sy};
}

core::point WorldToScreen(const SViewportTransform& t, core::ipoint back_buffer,
                          core::ipoint world, float x, float y)
{
    return {(t._sx * x + t._ox) * static_cast<float>(back_buffer.x) / static_cast<float>(world.x),
            (t._sy * y + t._oy) * static_cast<float>(back_buffer.y) / static_cast<float>(world.y)};
}

uint16_t GammaRampEntry(int level, int i)
{
    // level 1, entry 0 gives 2560, which is 10 in the high byte; the sum is capped at 65535.
    return static_cast<uint16_t>(std::min(65535, level * 2560 + i * 256));
}

core::irect ClipToArea(int x, int y, int width, int height, core::ipoint logical)
{
    // In 64 bits: an area far off the screen must not overflow on its way to the clip.
    const int64_t left = std::max(x, 0), top = std::max(y, 0);
    // A rectangle wholly off the area ends with right equal to left, an empty rectangle. Example:
    // x -50, width 100 gives left 0, right 50.
    const int64_t right = std::min<int64_t>(int64_t{x} + width, logical.x);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, logical.y);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::max(right, left)),
            static_cast<int>(std::max(bottom, top))};
}

core::irect ClipViewport(const core::irect& clipped, const SViewportTransform& t,
                         core::ipoint pixels, core::ipoint logical)
{
    const float W = static_cast<float>(pixels.x), H = static_cast<float>(pixels.y);
    const float w = static_cast<float>(logical.x), h = static_cast<float>(logical.y);
    // floor(v + 0.5) rounds to the nearest integer, halves upward.
    const auto round_down = [](float v) { return core::saturate_to_int(std::floor(v + 0.5f)); };
    const int X = round_down(W * (static_cast<float>(clipped.left) * t._sx + t._ox) / w);
    const int Y = round_down(H * (static_cast<float>(clipped.top) * t._sy + t._oy) / h);
    // Size is scaled and rounded on its own, not taken as the difference of rounded edges.
    const int width = round_down(t._sx * (static_cast<float>(clipped.GetWidth()) * W / w));
    const int height = round_down((static_cast<float>(clipped.GetHeight()) * H / h) * t._sy);
    return {X, Y, X + width, Y + height};
}

} // namespace ovra::kernel_impl
