#pragma once

#include "image_writers.h"

namespace imaging_test {

// A small picture with a distinct colour in every pixel, top row first, bgra8.
struct Picture {
    uint32_t width = 0, height = 0;
    Bytes bgra;
};

// 3 x 2: red, green, blue / white, black, grey; `alpha` goes to the last pixel.
Picture sample_picture(uint8_t alpha = 0xff);

// BI_RGB bitmap with 24 or 32 bits; rows bottom-up unless `top_down`.
Bytes make_bmp(const Picture& picture, int bits, bool top_down);

struct TgaOptions {
    int bits = 32;
    bool rle = false;
    bool top_origin = false;
};
// True-colour TGA; RLE writes every row as one run packet of its first pixel followed by a raw
// packet of the rest, and one final run spanning a row boundary is not attempted.
Bytes make_tga(const Picture& picture, const TgaOptions& options);

// "DDS " and the 124-byte header, with either a four-character code or RGB masks.
Bytes make_dds_header(uint32_t width, uint32_t height, const char* four_cc);
Bytes make_dds_rgb_header(uint32_t width, uint32_t height, const uint32_t (&masks)[4], bool alpha);

} // namespace imaging_test
