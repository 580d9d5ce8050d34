#pragma once

#include <theora/codec.h>

#include <cstdint>

namespace ovra::video_impl {

// Writes the picture region of a decoded Theora picture as opaque ARGB pixels (BT.601 limited
// range), rows of row_pixels apart. 4:2:0, 4:2:2 and 4:4:4 chroma are read at their own
// resolution. False, with nothing written, when the planes do not hold the whole region.
bool ConvertPicture(const th_ycbcr_buffer& planes, const th_info& info, uint32_t* out,
                    int row_pixels);

} // namespace ovra::video_impl
