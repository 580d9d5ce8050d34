#pragma once

#include <cstdint>
#include <vector>

namespace imaging_test {

using Bytes = std::vector<uint8_t>;

// Encodes width x height bgra8 pixels with libpng.
Bytes write_png(uint32_t width, uint32_t height, const Bytes& bgra);

// Encodes width x height 16-bit RGBA samples (r, g, b, a per pixel) as a 16-bit PNG with no
// gamma or colour-space chunk, with libpng's own writer.
Bytes write_png16(uint32_t width, uint32_t height, const std::vector<uint16_t>& rgba);

// Encodes width x height bgra8 pixels (alpha dropped) with libjpeg at the best quality, without chroma subsampling;
// progressive files code every coefficient over several scans.
Bytes write_jpeg(uint32_t width, uint32_t height, const Bytes& bgra, bool progressive = false);

// Little-endian appends for headers written by hand.
void put16(Bytes& out, uint32_t value);
void put32(Bytes& out, uint32_t value);

} // namespace imaging_test
