/*
 * Sizes DXT1, DXT3 and DXT5 data and expands it to bgra8. decompress_to_bgra walks the image in
 * rows of blocks. For each block, decode_block fills 16 texels, and only the texels that fall
 * inside the picture are copied, because edge blocks may be partial. Every block's colour half
 * goes through decode_colours. DXT3 and DXT5 put an alpha half in front of it, read by
 * decode_explicit_alpha or decode_interpolated_alpha. Those overwrite only alpha, so they must run
 * after the colours.
 */
#include "dxt_blocks.h"
#include "image_limits.h"
#include "readers.h"

#include <array>

namespace imaging {

namespace detail {

std::size_t dxt_block_bytes(PixelFormat format)
{
    switch (format) {
    case PixelFormat::dxt1:
        return 8;
    case PixelFormat::dxt3:
    case PixelFormat::dxt5:
        return 16;
    case PixelFormat::bgra8:
        break;
    }
    return 0;
}

std::size_t dxt_level_bytes(PixelFormat format, uint32_t width, uint32_t height)
{
    // Rounds up to whole blocks, so a width of 5 needs 2 blocks across.
    const std::size_t blocks_across = (std::size_t(width) + 3) / 4;
    const std::size_t blocks_down = (std::size_t(height) + 3) / 4;
    return blocks_across * blocks_down * dxt_block_bytes(format);
}

} // namespace detail

namespace {

using BlockPixels = std::array<std::array<uint8_t, 4>, 16>; // bgra per texel, rows first

uint16_t read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

std::array<uint8_t, 4> expand565(uint16_t packed)
{
    // Widens the 5- and 6-bit fields by repeating their top bits below: 31 << 3 | 31 >> 2 is 248 |
    // 7, which is 255, and 0 stays 0.
    const uint8_t r5 = packed >> 11, g6 = (packed >> 5) & 0x3f, b5 = packed & 0x1f;
    return {static_cast<uint8_t>(b5 << 3 | b5 >> 2), static_cast<uint8_t>(g6 << 2 | g6 >> 4),
            static_cast<uint8_t>(r5 << 3 | r5 >> 2), 0xff};
}

uint8_t mix(uint8_t a, uint8_t b, int weight_a, int weight_b)
{
    // Weighted integer average rounded down: mix(255, 0, 2, 1) is 510 / 3 = 170.
    return static_cast<uint8_t>((a * weight_a + b * weight_b) / (weight_a + weight_b));
}

// The colour half of every DXT block; DXT1 alone uses the three-colour mode with transparency.
void decode_colours(const uint8_t* block, bool allow_transparent, BlockPixels& out)
{
    const uint16_t c0 = read16(block), c1 = read16(block + 2);
    std::array<std::array<uint8_t, 4>, 4> palette{expand565(c0), expand565(c1)};
    // In DXT1, c0 <= c1 selects three colours plus transparent black as the fourth; DXT3 and DXT5
    // always use four colours.
    const bool four_colours = !allow_transparent || c0 > c1;
    for (int channel = 0; channel < 3; ++channel) {
        const uint8_t a = palette[0][channel], b = palette[1][channel];
        palette[2][channel] = four_colours ? mix(a, b, 2, 1) : mix(a, b, 1, 1);
        palette[3][channel] = four_colours ? mix(a, b, 1, 2) : 0;
    }
    palette[2][3] = 0xff;
    palette[3][3] = four_colours ? 0xff : 0;
    for (int texel = 0; texel < 16; ++texel)
        out[texel] = palette[(block[4 + texel / 4] >> (2 * (texel % 4))) & 3];
}

void decode_explicit_alpha(const uint8_t* block, BlockPixels& out)
{
    for (int texel = 0; texel < 16; ++texel) {
        const uint8_t nibble = (block[texel / 2] >> (4 * (texel % 2))) & 0xf;
        // Multiplying by 17 spreads 0..15 over 0..255, so 15 gives 255.
        out[texel][3] = static_cast<uint8_t>(nibble * 17);
    }
}

void decode_interpolated_alpha(const uint8_t* block, BlockPixels& out)
{
    const uint8_t a0 = block[0], a1 = block[1];
    std::array<uint8_t, 8> levels{a0, a1};
    // When a0 > a1 there are six in-between levels; otherwise there are four, and levels 6 and 7
    // are fixed at fully transparent and opaque. For a0 = 200 and a1 = 60, levels[2] is mix(200,
    // 60, 6, 1) = 1260 / 7 = 180.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            levels[i + 1] = mix(a0, a1, 7 - i, i);
    } else {
        for (int i = 1; i < 5; ++i)
            levels[i + 1] = mix(a0, a1, 5 - i, i);
        levels[6] = 0;
        levels[7] = 0xff;
    }
    uint64_t indices = 0;
    // The six index bytes hold 48 bits, three per texel, with the first texel in the lowest bits.
    for (int i = 0; i < 6; ++i)
        indices |= uint64_t(block[2 + i]) << (8 * i);
    for (int texel = 0; texel < 16; ++texel)
        out[texel][3] = levels[(indices >> (3 * texel)) & 7];
}

void decode_block(PixelFormat format, const uint8_t* block, BlockPixels& out)
{
    switch (format) {
    case PixelFormat::dxt1:
        decode_colours(block, true, out);
        break;
    case PixelFormat::dxt3:
        // The alpha half is the first 8 bytes and the colour half follows, always in four-colour
        // mode.
        decode_colours(block + 8, false, out);
        decode_explicit_alpha(block, out);
        break;
    case PixelFormat::dxt5:
        decode_colours(block + 8, false, out);
        decode_interpolated_alpha(block, out);
        break;
    case PixelFormat::bgra8:
        break;
    }
}

} // namespace

bool decompress_to_bgra(const Image& in, Image& out)
{
    if (in.format == PixelFormat::bgra8) {
        if (in.pixels.size() != std::size_t(in.width) * in.height * 4)
            return false;
        out = in;
        return true;
    }
    // Width and height come straight from the caller's Image here, so they are limited before the
    // output buffer is allocated.
    if (in.width > detail::max_dimension || in.height > detail::max_dimension)
        return false;
    // Shorter data would let the block loop read past the end; longer data is accepted and the
    // extra bytes are ignored.
    if (in.pixels.size() < detail::dxt_level_bytes(in.format, in.width, in.height))
        return false;

    const std::size_t block_bytes = detail::dxt_block_bytes(in.format);
    const uint32_t blocks_across = (in.width + 3) / 4;
    std::vector<uint8_t> pixels(std::size_t(in.width) * in.height * 4);
    BlockPixels block{};
    // Block rows run while their top row is inside the picture, which gives the same count as
    // (height + 3) / 4.
    for (uint32_t block_y = 0; block_y * 4 < in.height; ++block_y) {
        for (uint32_t block_x = 0; block_x < blocks_across; ++block_x) {
            const std::size_t index = std::size_t(block_y) * blocks_across + block_x;
            decode_block(in.format, in.pixels.data() + index * block_bytes, block);
            for (uint32_t texel = 0; texel < 16; ++texel) {
                const uint32_t x = block_x * 4 + texel % 4, y = block_y * 4 + texel / 4;
                // Texels of edge blocks beyond the right or bottom edge are dropped.
                if (x >= in.width || y >= in.height)
                    continue;
                uint8_t* target = pixels.data() + (std::size_t(y) * in.width + x) * 4;
                for (int channel = 0; channel < 4; ++channel)
                    target[channel] = block[texel][channel];
            }
        }
    }
    return detail::store_bgra(out, in.width, in.height, std::move(pixels));
}

} // namespace imaging
