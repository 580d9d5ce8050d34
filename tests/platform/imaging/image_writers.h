#pragma once

#include <cstdint>
#include <vector>

namespace imaging_test {

using Bytes = std::vector<uint8_t>;

// Encodes width x height bgra8 pixels with libpng.
Bytes write_png(uint32_t width, uint32_t height, const Bytes& bgra);

// Encodes width x height bgra8 pixels (alpha dropped) with libjpeg at the best quality, without chroma subsampling.
Bytes write_jpeg(uint32_t width, uint32_t height, const Bytes& bgra);

// Little-endian appends for headers written by hand.
void put16(Bytes& out, uint32_t value);
void put32(Bytes& out, uint32_t value);

} // namespace imaging_test
