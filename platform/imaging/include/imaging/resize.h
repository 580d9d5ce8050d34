#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// Rows of bgra8 pixels; stride is the bytes from one row to the next.
template <class Byte>
struct BasicPixelRows {
    Byte* pixels = nullptr;
    uint32_t width = 0, height = 0;
    std::size_t stride = 0;
};
using PixelRows = BasicPixelRows<uint8_t>;
using ConstPixelRows = BasicPixelRows<const uint8_t>;

// Draws source into target at the target's size by area averaging: every target pixel is the
// mean of the source area it covers, so a shrunk picture keeps its colours instead of a
// ragged pick of them. Colours are weighted by alpha (clear pixels lend none); an area that is
// clear throughout keeps the plain mean of its colours. The two must not overlap.
void resize_bgra(const ConstPixelRows& source, const PixelRows& target);

} // namespace imaging
