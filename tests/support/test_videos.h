#pragma once

// Ogg Theora videos made on the fly with libtheora's encoder, so video tests need no binary
// fixtures.

#include <theora/codec.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace test_videos {

struct SYCbCr {
    uint8_t y, cb, cr;
};

// BT.601 limited-range samples of a few plain colours.
inline constexpr SYCbCr red{81, 90, 240};
inline constexpr SYCbCr green{145, 54, 34};
inline constexpr SYCbCr blue{41, 240, 110};
inline constexpr SYCbCr white{235, 128, 128};

struct SVideo {
    int width = 320; // the picture region
    int height = 240;
    int pic_x = 0; // where the picture region starts in the coded frame
    int pic_y = 0;
    int fps = 25;
    int frames = 10;
    th_pixel_fmt format = TH_PF_420;
    // Another logical stream (not audio that decodes, only its pages) begins before the video
    // and has pages between the video's.
    bool other_stream_first = false;
    // The samples of picture number `frame` at (x, y) from the picture region's top left;
    // points outside the region have coordinates below 0 or beyond its size.
    std::function<SYCbCr(int frame, int x, int y)> sample = [](int, int, int) { return white; };
};

std::vector<uint8_t> Encode(const SVideo& video);

} // namespace test_videos
