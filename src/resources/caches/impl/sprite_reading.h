#pragma once

#include "core/geometry.h"
#include "resources/sprite_desc.h"

#include <string>
#include <vector>

namespace ovra::resources_impl {

// A "bound" text: the count n, then n pairs x, y. Any other text gives no polygon.
std::vector<core::point> parse_bound(const std::string& text);

// Frames cut left to right from the rectangle, each of its size; a row that has no room for
// the next frame within the image width wraps to the image's left edge (x = 0) one row down.
std::vector<SSpriteFrame> cut_strip(const core::rect& first, int count, float image_width,
                                    float frame_time);

} // namespace ovra::resources_impl
