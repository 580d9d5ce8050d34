/*
 * Reads uncompressed and run-length-encoded true-colour TGA files of 24 or 32 bits into bgra8.
 * looks_like_tga only screens header fields to recognise the format. decode_tga then has
 * read_layout check the type, depth and size, and that enough bytes follow. Each pixel is then fed
 * in file order to a PixelPlacer, either straight from the data or through read_rle. The placer
 * maps file order onto top-down, left-to-right rows according to the origin bits, and its count of
 * remaining pixels stops both loops.
 */
#include "image_limits.h"
#include "readers.h"

#include <algorithm>

namespace imaging::detail {

namespace {

constexpr std::size_t tga_header_size = 18;
constexpr uint8_t type_true_colour = 2;
constexpr uint8_t type_true_colour_rle = 10;
constexpr uint8_t descriptor_right_to_left = 0x10;
constexpr uint8_t descriptor_top_origin = 0x20;
constexpr uint8_t descriptor_interleave = 0xc0;
// A packet covers at most 128 pixels, since its count is the low seven bits plus one.
constexpr std::size_t max_rle_run = 128;

struct TgaLayout {
    uint32_t width = 0, height = 0;
    uint32_t bytes_per_pixel = 0;
    bool rle = false;
    bool top_origin = false;
    bool right_to_left = false;
    std::size_t pixel_offset = 0;
};

bool read_layout(ByteView bytes, uint32_t max_side, TgaLayout& layout, std::string& error)
{
    const uint8_t type = bytes.u8(2);
    const uint8_t bits = bytes.u8(16);
    const uint8_t descriptor = bytes.u8(17);
    if (type != type_true_colour && type != type_true_colour_rle) {
        error = "unsupported TGA type " + std::to_string(type) + " (true colour only)";
        return false;
    }
    if (bits != 24 && bits != 32) {
        error = "unsupported TGA depth " + std::to_string(bits) + " (24 or 32 bits only)";
        return false;
    }
    if (descriptor & descriptor_interleave) {
        error = "interleaved TGA is not supported";
        return false;
    }
    // Width and height are 16-bit fields, checked before anything is sized from them.
    if (!check_dimensions(bytes.u16(12), bytes.u16(14), max_side, error))
        return false;
    layout.width = bytes.u16(12);
    layout.height = bytes.u16(14);
    layout.bytes_per_pixel = bits / 8u;
    layout.rle = type == type_true_colour_rle;
    layout.top_origin = descriptor & descriptor_top_origin;
    layout.right_to_left = descriptor & descriptor_right_to_left;

    // A colour map may be present even though true-colour pixels do not use it.
    const std::size_t map_entries = bytes.u8(1) ? bytes.u16(5) : 0;
    // Each colour map entry takes its bit size rounded up to whole bytes. The pixels start after
    // the header, the image ID whose length is byte 0, and the map.
    const std::size_t map_size = map_entries * ((bytes.u8(7) + 7u) / 8u);
    layout.pixel_offset = tga_header_size + bytes.u8(0) + map_size;

    const std::size_t pixel_count = std::size_t(layout.width) * layout.height;
    // This is the least data that could hold the picture. For RLE it is one packet per 128 pixels:
    // 300 pixels of 3 bytes need at least 3 packets of 4 bytes, or 12 bytes. Raw data must be
    // complete, which lets the raw loop in decode_tga read without checks.
    const std::size_t least_data = layout.rle
        ? (pixel_count + max_rle_run - 1) / max_rle_run * (1 + layout.bytes_per_pixel)
        : pixel_count * layout.bytes_per_pixel;
    if (!bytes.has(layout.pixel_offset, least_data)) {
        error = "TGA pixel data is truncated";
        return false;
    }
    return true;
}

// Stores pixels in the order the file lists them, wherever its origin puts them.
class PixelPlacer {
public:
    PixelPlacer(const TgaLayout& layout, std::vector<uint8_t>& pixels)
        : _layout(layout), _pixels(pixels)
    {
    }

    void put(const uint8_t* source)
    {
        const uint32_t row = static_cast<uint32_t>(_next / _layout.width);
        const uint32_t column = static_cast<uint32_t>(_next % _layout.width);
        // Bottom-origin files list the last row first, so the file's first row lands at y = height
        // - 1.
        const uint32_t y = _layout.top_origin ? row : _layout.height - 1 - row;
        const uint32_t x = _layout.right_to_left ? _layout.width - 1 - column : column;
        uint8_t* target = _pixels.data() + (std::size_t(y) * _layout.width + x) * 4;
        target[0] = source[0];
        target[1] = source[1];
        target[2] = source[2];
        // 24-bit pixels become opaque.
        target[3] = _layout.bytes_per_pixel == 4 ? source[3] : 0xff;
        ++_next;
    }
    // The buffer size fixes the total at width * height pixels, so this counts the pixels still to
    // place.
    std::size_t remaining() const { return _pixels.size() / 4 - _next; }

private:
    const TgaLayout& _layout;
    std::vector<uint8_t>& _pixels;
    std::size_t _next = 0;
};

bool read_rle(ByteView bytes, const TgaLayout& layout, PixelPlacer& placer, std::string& error)
{
    std::size_t offset = layout.pixel_offset;
    while (placer.remaining() > 0) {
        if (!bytes.has(offset, 1)) {
            error = "TGA pixel data is truncated";
            return false;
        }
        const uint8_t packet = bytes.u8(offset++);
        // A packet reaching past the last pixel is cut short instead of writing beyond the buffer.
        const std::size_t count = std::min<std::size_t>((packet & 0x7fu) + 1u, placer.remaining());
        const bool run = packet & 0x80u;
        // A run stores one pixel that is repeated count times, while a raw packet stores count
        // separate pixels.
        const std::size_t packet_bytes = (run ? 1 : count) * layout.bytes_per_pixel;
        if (!bytes.has(offset, packet_bytes)) {
            error = "TGA pixel data is truncated";
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
            placer.put(bytes.data + offset + (run ? 0 : i * layout.bytes_per_pixel));
        offset += packet_bytes;
    }
    return true;
}

} // namespace

bool looks_like_tga(ByteView bytes)
{
    if (!bytes.has(0, tga_header_size))
        return false;
    const uint8_t map_type = bytes.u8(1);
    const uint8_t type = bytes.u8(2);
    const uint8_t bits = bytes.u8(16);
    // Accepts every type and depth the format defines, not just the ones read_layout takes. An
    // unsupported TGA therefore still reaches decode_tga and gets a specific error.
    const bool known_type = (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
    const bool known_depth = bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
    return map_type <= 1 && known_type && known_depth;
}

bool decode_tga(ByteView bytes, uint32_t max_side, Image& out, std::string& error)
{
    TgaLayout layout;
    if (!read_layout(bytes, max_side, layout, error))
        return false;
    std::vector<uint8_t> pixels(std::size_t(layout.width) * layout.height * 4);
    PixelPlacer placer(layout, pixels);
    if (layout.rle) {
        if (!read_rle(bytes, layout, placer, error))
            return false;
    } else {
        // read_layout has already checked that all pixel bytes are present.
        for (const uint8_t* source = bytes.data + layout.pixel_offset; placer.remaining() > 0;
             source += layout.bytes_per_pixel)
            placer.put(source);
    }
    return store_bgra(out, layout.width, layout.height, std::move(pixels));
}

} // namespace imaging::detail
