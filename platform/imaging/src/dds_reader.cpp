/*
 * Reads the top level of a DDS file into an Image. decode_dds checks the 124-byte header and the
 * requested size. It then calls read_compressed when the format flags name a four-character code,
 * or read_uncompressed when they mark RGB. The compressed path keeps DXT1, DXT3 or DXT5 blocks as
 * they are, sized by dxt_level_bytes. The uncompressed path turns each 32-bit pixel into bgra8
 * through one ChannelMask per channel. Both fill a local Image that moves into `out` only when
 * reading succeeds.
 */
#include "channel_mask.h"
#include "dxt_blocks.h"
#include "image_limits.h"
#include "readers.h"

namespace imaging::detail {

namespace {

// Offsets from the start of the file ("DDS " then the 124-byte header).
constexpr std::size_t header_size_at = 4;
constexpr std::size_t height_at = 12;
constexpr std::size_t width_at = 16;
constexpr std::size_t format_flags_at = 80;
constexpr std::size_t four_cc_at = 84;
constexpr std::size_t bit_count_at = 88;
constexpr std::size_t masks_at = 92; // red, green, blue, alpha
constexpr std::size_t data_at = 128;
constexpr uint32_t header_size = 124;

constexpr uint32_t flag_alpha_pixels = 0x1;
constexpr uint32_t flag_four_cc = 0x4;
constexpr uint32_t flag_rgb = 0x40;

constexpr uint32_t four_cc(const char (&code)[5])
{
    // Packs the characters little-endian with the first in the lowest byte, so the result equals
    // what bytes.u32 reads from the header's code field.
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 |
           uint32_t(uint8_t(code[2])) << 16 | uint32_t(uint8_t(code[3])) << 24;
}

bool read_compressed(ByteView bytes, uint32_t code, Image& image, std::string& error)
{
    if (code == four_cc("DXT1"))
        image.format = PixelFormat::dxt1;
    else if (code == four_cc("DXT3"))
        image.format = PixelFormat::dxt3;
    else if (code == four_cc("DXT5"))
        image.format = PixelFormat::dxt5;
    else {
        error = "unsupported DDS compression (DXT1, DXT3 and DXT5 only)";
        return false;
    }
    // Blocks stay compressed, so only their byte count must fit: DXT1 at 10 x 6 is 3 x 2 blocks of
    // 8 bytes, which is 48 bytes after offset 128.
    const std::size_t level_bytes = dxt_level_bytes(image.format, image.width, image.height);
    if (!bytes.has(data_at, level_bytes)) {
        error = "DDS pixel data is truncated";
        return false;
    }
    image.pixels.assign(bytes.data + data_at, bytes.data + data_at + level_bytes);
    return true;
}

bool read_uncompressed(ByteView bytes, uint32_t flags, Image& image, std::string& error)
{
    if (bytes.u32(bit_count_at) != 32) {
        error = "unsupported DDS pixel format (32-bit RGB only)";
        return false;
    }
    const std::size_t pixel_count = std::size_t(image.width) * image.height;
    // Each pixel is read as a whole four-byte word below, so the whole level must be present
    // before any pixel is converted.
    if (!bytes.has(data_at, pixel_count * 4)) {
        error = "DDS pixel data is truncated";
        return false;
    }
    const ChannelMask red(bytes.u32(masks_at)), green(bytes.u32(masks_at + 4)),
        blue(bytes.u32(masks_at + 8));
    // Alpha counts only when the alpha-pixels flag is set; otherwise the empty mask makes extract
    // return 0xff, so every pixel is opaque.
    const ChannelMask alpha(flags & flag_alpha_pixels ? bytes.u32(masks_at + 12) : 0);
    image.format = PixelFormat::bgra8;
    image.pixels.resize(pixel_count * 4);
    for (std::size_t i = 0; i < pixel_count; ++i) {
        const uint32_t value = bytes.u32(data_at + 4 * i);
        uint8_t* target = image.pixels.data() + 4 * i;
        // Output is bgra8 whatever order the masks give the channels; a colour with an empty mask
        // comes out as 0.
        target[0] = blue.extract(value, 0);
        target[1] = green.extract(value, 0);
        target[2] = red.extract(value, 0);
        target[3] = alpha.extract(value, 0xff);
    }
    return true;
}

} // namespace

// Only the top level is read; a mip chain, when wanted, is made again from it.
bool decode_dds(ByteView bytes, uint32_t max_side, Image& out, std::string& error)
{
    // Requiring all 128 bytes up front lets every later header read go unchecked.
    if (!bytes.has(0, data_at) || bytes.u32(header_size_at) != header_size) {
        error = "DDS header is truncated or damaged";
        return false;
    }
    Image image;
    image.width = bytes.u32(width_at);
    image.height = bytes.u32(height_at);
    if (!check_dimensions(image.width, image.height, max_side, error))
        return false;
    const uint32_t flags = bytes.u32(format_flags_at);
    bool read = false;
    // When both flags are set, the four-character code wins.
    if (flags & flag_four_cc)
        read = read_compressed(bytes, bytes.u32(four_cc_at), image, error);
    else if (flags & flag_rgb)
        read = read_uncompressed(bytes, flags, image, error);
    else
        error = "unsupported DDS pixel format";
    // On failure `out` keeps its earlier contents and only `error` changes.
    if (read)
        out = std::move(image);
    return read;
}

} // namespace imaging::detail
