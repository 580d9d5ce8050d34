/*
 * ConvertPicture turns a decoded Y'CbCr picture into opaque 32-bit ARGB pixels. Each value's
 * contribution is computed once into lookup tables in 1/64 units; the contributions are summed per
 * channel, then shifted down and clamped. Before the loop it checks the pixel format, the output
 * width, and that every plane holds the whole picture region, returning false instead of reading
 * outside.
 */
#include "objects/sprite/yuv_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ovra::video_impl {
namespace {

// Per-sample contributions in 1/64 units: BT.601 limited range, 1.164 for luma, 2.018 and
// -0.391 for Cb, -0.813 and 1.596 for Cr.
struct SYuvTables {
    std::array<int, 256> luma;
    std::array<int, 256> cb_blue;
    std::array<int, 256> cb_green;
    std::array<int, 256> cr_green;
    std::array<int, 256> cr_red;

    // Each input is clamped to 16..235 before scaling, and 74.496 is 1.164 times 64: Y 235 gives
    // 16315, which channel turns into 254.
    SYuvTables()
    {
        for (int i = 0; i < 256; ++i) {
            const double c = std::clamp(i, 16, 235);
            luma[i] = static_cast<int>((c - 16) * 74.496 + 0.5);
            cb_blue[i] = static_cast<int>((c - 128) * 129.152 + 0.5);
            cb_green[i] = static_cast<int>(0.5 - (c - 128) * 25.024);
            cr_green[i] = static_cast<int>(0.5 - (c - 128) * 52.032);
            cr_red[i] = static_cast<int>((c - 128) * 102.144 + 0.5);
        }
    }
};

const SYuvTables& tables()
{
    // Built on first use and shared afterwards.
    static const SYuvTables instance;
    return instance;
}

uint32_t channel(int sum)
{
    // Shifting by 6 undoes the 1/64 units.
    return static_cast<uint32_t>(std::clamp(sum >> 6, 0, 255));
}

struct SChromaShift {
    int x = 0;
    int y = 0;
};

// Shift counts for chroma subsampling: 4:2:0 halves both axes and 4:2:2 only the width; other
// formats are refused.
bool chroma_shift(th_pixel_fmt format, SChromaShift& shift)
{
    switch (format) {
    case TH_PF_420:
        shift = {1, 1};
        return true;
    case TH_PF_422:
        shift = {1, 0};
        return true;
    case TH_PF_444:
        shift = {0, 0};
        return true;
    default:
        return false;
    }
}

bool plane_holds(const th_img_plane& plane, unsigned right, unsigned bottom)
{
    return plane.data && plane.width >= 0 && plane.height >= 0 &&
           right <= static_cast<unsigned>(plane.width) &&
           bottom <= static_cast<unsigned>(plane.height);
}

const unsigned char* row_of(const th_img_plane& plane, unsigned row)
{
    // The signed multiplication keeps a negative stride working.
    return plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride;
}

} // namespace

bool ConvertPicture(const th_ycbcr_buffer& planes, const th_info& info, uint32_t* out,
                    int row_pixels)
{
    SChromaShift shift;
    if (!out || !chroma_shift(info.pixel_fmt, shift) || info.pic_width == 0 ||
        info.pic_height == 0 || row_pixels < 0 ||
        info.pic_width > static_cast<unsigned>(row_pixels))
        return false;
    const unsigned right = info.pic_x + info.pic_width;
    const unsigned bottom = info.pic_y + info.pic_height;
    // The last chroma sample the region reads, plus one.
    const unsigned chroma_right = ((right - 1) >> shift.x) + 1;
    const unsigned chroma_bottom = ((bottom - 1) >> shift.y) + 1;
    // A right or bottom edge below its start means the unsigned sum wrapped.
    if (right < info.pic_x || bottom < info.pic_y || !plane_holds(planes[0], right, bottom) ||
        !plane_holds(planes[1], chroma_right, chroma_bottom) ||
        !plane_holds(planes[2], chroma_right, chroma_bottom))
        return false;

    const SYuvTables& t = tables();
    for (unsigned y = info.pic_y; y < bottom; ++y) {
        const unsigned char* luma = row_of(planes[0], y);
        const unsigned char* cb = row_of(planes[1], y >> shift.y);
        const unsigned char* cr = row_of(planes[2], y >> shift.y);
        // Output rows start at the picture's top-left corner and are row_pixels apart.
        uint32_t* pixel = out + static_cast<std::ptrdiff_t>(y - info.pic_y) * row_pixels;
        for (unsigned x = info.pic_x; x < right; ++x) {
            const int l = t.luma[luma[x]];
            const unsigned c = x >> shift.x;
            const uint32_t blue = channel(l + t.cb_blue[cb[c]]);
            const uint32_t green = channel(l + t.cb_green[cb[c]] + t.cr_green[cr[c]]);
            const uint32_t red = channel(l + t.cr_red[cr[c]]);
            *pixel++ = 0xFF000000u | red << 16 | green << 8 | blue;
        }
    }
    return true;
}

} // namespace ovra::video_impl
