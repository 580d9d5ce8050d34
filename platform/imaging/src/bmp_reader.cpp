/*
 * Decodes BMP data into a bgra8 image. read_layout checks the headers, the size against max_side,
 * the depth (8, 24 or 32 bits) and the compression, fills a BmpLayout and makes sure every pixel
 * row lies inside the data. decode_bmp then takes one of two paths: decode_paletted for 8-bit
 * pictures, or ChannelMask extraction for 24- and 32-bit pixels, using the default masks or those
 * the header gives. Rows are stored bottom-up unless the height is negative, and both paths hand
 * their pixels to store_bgra.
 */
#include "channel_mask.h"
#include "image_limits.h"
#include "readers.h"

namespace imaging::detail {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t info_header_size = 40;
constexpr std::size_t alpha_mask_header_size = 56; // V3 and later headers carry an alpha mask

constexpr uint32_t compression_rgb = 0;
constexpr uint32_t compression_bitfields = 3;
// An offset from the start of the file: the 14-byte file header plus 32 bytes into the info
// header.
constexpr std::size_t colours_used_at = 46;
constexpr uint32_t max_palette = 256;

struct BmpLayout {
    uint32_t width = 0, height = 0;
    bool top_down = false;
    uint32_t bits = 0;
    std::size_t pixel_offset = 0;
    std::size_t stride = 0;
    // The defaults for uncompressed pixels. These are read little-endian, so bytes B, G, R, A
    // become A<<24 | R<<16 | G<<8 | B.
    uint32_t masks[4] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
    // Set only by BITFIELDS. It turns off decode_bmp's fallback that makes an image with all-zero
    // alpha opaque.
    bool explicit_masks = false;
    // 8-bit pictures: blue, green, red and a reserved byte per colour, after the header.
    std::size_t palette_offset = 0;
    uint32_t palette_size = 0;
};

// The colour table of an 8-bit picture: as many colours as the header says it uses (all 256
// when it says 0), each entry four bytes.
bool read_palette(ByteView bytes, uint32_t header_size, BmpLayout& layout, std::string& error)
{
    const uint32_t used = bytes.u32(colours_used_at);
    // A header that says 16 gives 16 entries (64 bytes). A header that says 0 gives all 256.
    layout.palette_size = used == 0 ? max_palette : used;
    if (layout.palette_size > max_palette) {
        error = "BMP palette of " + std::to_string(used) + " colours (256 at most)";
        return false;
    }
    // The palette directly follows the info header, whose own size is header_size, so a larger V4
    // or V5 header moves it further along.
    layout.palette_offset = file_header_size + header_size;
    if (!bytes.has(layout.palette_offset, std::size_t(layout.palette_size) * 4)) {
        error = "BMP palette is truncated";
        return false;
    }
    return true;
}

bool read_layout(ByteView bytes, uint32_t max_side, BmpLayout& layout, std::string& error)
{
    if (!bytes.has(0, file_header_size + info_header_size)) {
        error = "BMP header is truncated";
        return false;
    }
    // The first field of the info header is its own size, which tells the versions apart.
    const uint32_t header_size = bytes.u32(14);
    if (header_size < info_header_size) {
        error = "unsupported BMP header";
        return false;
    }
    const auto width = static_cast<int32_t>(bytes.u32(18));
    // Height is widened to 64 bits so that negating INT32_MIN does not overflow.
    const auto height = static_cast<int64_t>(static_cast<int32_t>(bytes.u32(22)));
    layout.bits = bytes.u16(28);
    const uint32_t compression = bytes.u32(30);
    // When the width is negative, this message replaces whatever check_dimensions wrote.
    if (width < 0 || !check_dimensions(width, height < 0 ? -height : height, max_side, error)) {
        if (width < 0)
            error = "BMP has a negative width";
        return false;
    }
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height < 0 ? -height : height);
    layout.top_down = height < 0;

    if (layout.bits != 8 && layout.bits != 24 && layout.bits != 32) {
        error = "unsupported BMP depth " + std::to_string(layout.bits) + " (8, 24 or 32 bits only)";
        return false;
    }
    if (layout.bits == 8) {
        if (compression != compression_rgb) {
            error = "unsupported 8-bit BMP compression " + std::to_string(compression);
            return false;
        }
        if (!read_palette(bytes, header_size, layout, error))
            return false;
    } else if (compression == compression_bitfields && layout.bits == 32) {
        const std::size_t masks_at = file_header_size + info_header_size;
        if (!bytes.has(masks_at, 12)) {
            error = "BMP colour masks are truncated";
            return false;
        }
        for (int channel = 0; channel < 3; ++channel)
            layout.masks[channel] = bytes.u32(masks_at + 4 * channel);
        // The alpha mask is read only from a header of 56 bytes or more whose fourth mask is
        // present. Otherwise it stays 0.
        const bool has_alpha_mask = header_size >= alpha_mask_header_size && bytes.has(masks_at + 12, 4);
        layout.masks[3] = has_alpha_mask ? bytes.u32(masks_at + 12) : 0;
        layout.explicit_masks = true;
    } else if (compression != compression_rgb) {
        error = "unsupported BMP compression " + std::to_string(compression);
        return false;
    }

    layout.pixel_offset = bytes.u32(10);
    // Rows are padded to a multiple of 4 bytes. For example, width 3 at 24 bits gives (72 + 31) /
    // 32 * 4 = 12 bytes per row, of which 9 are pixels and 3 are padding.
    layout.stride = (std::size_t(layout.width) * layout.bits + 31) / 32 * 4;
    // The check covers every row, so the per-pixel reads in both decoders stay inside the data.
    if (!bytes.has(layout.pixel_offset, layout.stride * layout.height)) {
        error = "BMP pixel data is truncated";
        return false;
    }
    return true;
}

uint32_t read_pixel(const uint8_t* source, uint32_t bits)
{
    uint32_t value = source[0] | source[1] << 8 | uint32_t(source[2]) << 16;
    // A 24-bit pixel reads only three bytes, so the last pixel of a row never reads past its own
    // bytes.
    if (bits == 32)
        value |= uint32_t(source[3]) << 24;
    return value;
}

// Each index becomes its palette colour, opaque (the palette's fourth byte is reserved).
bool decode_paletted(ByteView bytes, const BmpLayout& layout, Image& out, std::string& error)
{
    const uint8_t* palette = bytes.data + layout.palette_offset;
    std::vector<uint8_t> pixels(std::size_t(layout.width) * layout.height * 4);
    for (uint32_t y = 0; y < layout.height; ++y) {
        // Bottom-up by default: output row 0 comes from the last stored row.
        const uint32_t source_row = layout.top_down ? y : layout.height - 1 - y;
        const uint8_t* source = bytes.data + layout.pixel_offset + layout.stride * source_row;
        uint8_t* target = pixels.data() + std::size_t(y) * layout.width * 4;
        for (uint32_t x = 0; x < layout.width; ++x, target += 4) {
            const uint32_t index = source[x];
            // The palette may hold fewer than 256 colours, so an index byte can point past its
            // end.
            if (index >= layout.palette_size) {
                error = "BMP pixel of colour " + std::to_string(index) + " beyond its palette of " +
                        std::to_string(layout.palette_size);
                return false;
            }
            const uint8_t* colour = palette + std::size_t(index) * 4;
            target[0] = colour[0];
            target[1] = colour[1];
            target[2] = colour[2];
            target[3] = 0xff;
        }
    }
    return store_bgra(out, layout.width, layout.height, std::move(pixels));
}

} // namespace

bool decode_bmp(ByteView bytes, uint32_t max_side, Image& out, std::string& error)
{
    BmpLayout layout;
    if (!read_layout(bytes, max_side, layout, error))
        return false;
    if (layout.bits == 8)
        return decode_paletted(bytes, layout, out, error);

    const ChannelMask red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    // A 24-bit pixel has no alpha bits, so the alpha mask is zero whatever the layout holds.
    const ChannelMask alpha(layout.bits == 32 ? layout.masks[3] : 0);
    // 3 for 24-bit and 4 for 32-bit pixels. The stride, not this value, takes care of the row
    // padding.
    const uint32_t bytes_per_pixel = layout.bits / 8;
    std::vector<uint8_t> pixels(std::size_t(layout.width) * layout.height * 4);
    bool any_alpha = false;
    for (uint32_t y = 0; y < layout.height; ++y) {
        const uint32_t source_row = layout.top_down ? y : layout.height - 1 - y;
        const uint8_t* source = bytes.data + layout.pixel_offset + layout.stride * source_row;
        uint8_t* target = pixels.data() + std::size_t(y) * layout.width * 4;
        for (uint32_t x = 0; x < layout.width; ++x, source += bytes_per_pixel, target += 4) {
            const uint32_t value = read_pixel(source, layout.bits);
            target[0] = blue.extract(value, 0);
            target[1] = green.extract(value, 0);
            target[2] = red.extract(value, 0);
            target[3] = alpha.extract(value, 0xff);
            any_alpha |= target[3] != 0;
        }
    }
    // Plain 32-bit bitmaps mostly leave the fourth byte at zero: treat those as opaque.
    if (!any_alpha && !layout.explicit_masks)
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 0xff;

    return store_bgra(out, layout.width, layout.height, std::move(pixels));
}

} // namespace imaging::detail
