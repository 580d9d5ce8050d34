#pragma once

#include "imaging/decode.h"

#include <cstddef>
#include <cstdint>

namespace imaging::detail {

// Bytes of one 4x4 block, 0 for bgra8.
std::size_t dxt_block_bytes(PixelFormat format);

// Bytes of the top level: whole blocks cover partial blocks at the right and bottom edges.
std::size_t dxt_level_bytes(PixelFormat format, uint32_t width, uint32_t height);

} // namespace imaging::detail
