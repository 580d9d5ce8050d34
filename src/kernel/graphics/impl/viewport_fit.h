#pragma once

#include "core/geometry.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Maps the world into the back buffer, in world units: scale, then offset.
struct SViewportTransform {
    float _sx = 1.0f;
    float _sy = 1.0f;
    float _ox = 0.0f;
    float _oy = 0.0f;
};

// The full-screen fit: the world keeps its aspect ratio, centred, with bars on the sides or at
// top and bottom.
SViewportTransform FitToDisplay(int display_width, int display_height, int world_width,
                                int world_height);

// Back-buffer pixels (w x h) to world units (world_w x world_h) and back.
core::point ScreenToWorld(const SViewportTransform& t, core::ipoint back_buffer,
                          core::ipoint world, float x, float y);
core::point WorldToScreen(const SViewportTransform& t, core::ipoint back_buffer,
                          core::ipoint world, float x, float y);

// Entry i of the gamma ramp of a level (16-bit output per 8-bit input).
uint16_t GammaRampEntry(int level, int i);

// A clip rectangle cut to the logical area; empty when nothing is left.
core::irect ClipToArea(int x, int y, int width, int height, core::ipoint logical);

// The pixel rectangle (top-down rows) of a clipped world rectangle.
core::irect ClipViewport(const core::irect& clipped, const SViewportTransform& t,
                         core::ipoint pixels, core::ipoint logical);

} // namespace ovra::kernel_impl
