/*
 * Builds BMP, TGA and DDS files by hand from a Picture so decoder tests control every header
 * field. Every multi-byte field goes through put16 and put32, so the files are little-endian as
 * these formats expect. make_bmp and make_tga write rows bottom-up or top-down by mapping each
 * output row to a source row y, and both copy only the first bits / 8 bytes of each bgra pixel, so
 * 24-bit files drop alpha.
 */
#include "file_builders.h"

#include <cstring>

namespace imaging_test {

Picture sample_picture(uint8_t alpha)
{
    // Pixels are listed b, g, r, a, so red is 0, 0, 255, 255 and the last pixel's colour is b=30,
    // g=20, r=10.
    return {3, 2, {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255,
                   255, 255, 255, 255, 0, 0, 0, 255, 30, 20, 10, alpha}};
}

Bytes make_bmp(const Picture& picture, int bits, bool top_down)
{
    // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12,
    // that is 9 pixel bytes and 3 of padding.
    const uint32_t stride = (picture.width * bits + 31) / 32 * 4;
    Bytes out{'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, the same value written as the
    // pixel offset two fields later.
    put32(out, 54 + stride * picture.height);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, picture.width);
    // Top-down bitmaps store the height negated, written here as its two's-complement bit pattern.
    put32(out, top_down ? uint32_t(-int32_t(picture.height)) : picture.height);
    put16(out, 1);
    put16(out, bits);
    // Compression 0 (uncompressed), image size, both resolutions and both colour counts.
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    for (uint32_t row = 0; row < picture.height; ++row) {
        const uint32_t y = top_down ? row : picture.height - 1 - row;
        const std::size_t row_start = out.size();
        for (uint32_t x = 0; x < picture.width; ++x)
            for (int channel = 0; channel < bits / 8; ++channel)
                out.push_back(picture.bgra[(y * picture.width + x) * 4 + channel]);
        out.resize(row_start + stride, 0);
    }
    return out;
}

Bytes make_tga(const Picture& picture, const TgaOptions& options)
{
    // Image type 10 is run-length true colour and 2 plain true colour; the five zero bytes after
    // the first three are an empty colour-map spec.
    Bytes out{0, 0, static_cast<uint8_t>(options.rle ? 10 : 2), 0, 0, 0, 0, 0};
    put16(out, 0);
    put16(out, 0);
    put16(out, picture.width);
    put16(out, picture.height);
    out.push_back(static_cast<uint8_t>(options.bits));
    // 0x20 marks a top-left origin; the low bits give 8 alpha bits for 32-bit files.
    out.push_back(static_cast<uint8_t>((options.top_origin ? 0x20 : 0) | (options.bits == 32 ? 8 : 0)));
    const int bytes_per_pixel = options.bits / 8;
    auto put_pixel = [&](uint32_t x, uint32_t y) {
        for (int channel = 0; channel < bytes_per_pixel; ++channel)
            out.push_back(picture.bgra[(y * picture.width + x) * 4 + channel]);
    };
    for (uint32_t row = 0; row < picture.height; ++row) {
        const uint32_t y = options.top_origin ? row : picture.height - 1 - row;
        if (options.rle) {
            out.push_back(0x80); // run of one
            put_pixel(0, y);
            // A raw packet header holds its count minus one, so width - 2 covers the width - 1
            // remaining pixels; this needs a width of at least 2.
            out.push_back(static_cast<uint8_t>(picture.width - 2)); // raw packet of the rest
        }
        for (uint32_t x = options.rle ? 1 : 0; x < picture.width; ++x)
            put_pixel(x, y);
    }
    return out;
}

namespace {

Bytes dds_header(uint32_t width, uint32_t height, uint32_t format_flags, const char* four_cc,
                 uint32_t bits, const uint32_t (&masks)[4])
{
    Bytes out{'D', 'D', 'S', ' '};
    put32(out, 124);
    put32(out, 0x1007); // caps, height, width, pixel format
    put32(out, height);
    put32(out, width);
    for (int i = 0; i < 14; ++i)
        put32(out, 0); // pitch, depth, mip count, reserved
    put32(out, 32);
    put32(out, format_flags);
    // memcpy keeps the code's characters in memory order and put32 writes the low byte first, so
    // on a little-endian host they land in the file as spelled.
    uint32_t code = 0;
    if (four_cc)
        std::memcpy(&code, four_cc, 4);
    put32(out, code);
    put32(out, bits);
    for (uint32_t mask : masks)
        put32(out, mask);
    // 0x1000 is the texture caps flag; the four zeros after it bring the header to its 124 bytes.
    put32(out, 0x1000);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    return out;
}

} // namespace

Bytes make_dds_header(uint32_t width, uint32_t height, const char* four_cc)
{
    // Format flag 0x4 selects the four-character code; no pixel data follows, so callers append
    // their own.
    return dds_header(width, height, 0x4, four_cc, 0, {0, 0, 0, 0});
}

Bytes make_dds_rgb_header(uint32_t width, uint32_t height, const uint32_t (&masks)[4], bool alpha)
{
    // 0x40 says the masks describe RGB, and 0x41 adds that the alpha mask is used.
    return dds_header(width, height, alpha ? 0x41 : 0x40, nullptr, 32, masks);
}

} // namespace imaging_test
