#pragma once

#include "byte_view.h"
#include "imaging/decode.h"

#include <string>
#include <utility>
#include <vector>

namespace imaging::detail {

// Each reader refuses a side above max_side, fills `out` only on success and explains a
// failure in `error`.
bool decode_png(ByteView bytes, uint32_t max_side, Image& out, std::string& error);
bool decode_jpeg(ByteView bytes, uint32_t max_side, Image& out, std::string& error);
bool decode_bmp(ByteView bytes, uint32_t max_side, Image& out, std::string& error);
bool decode_tga(ByteView bytes, uint32_t max_side, Image& out, std::string& error);
bool decode_dds(ByteView bytes, uint32_t max_side, Image& out, std::string& error);

// Hands decoded bgra8 pixels to the caller's image.
inline bool store_bgra(Image& out, uint32_t width, uint32_t height, std::vector<uint8_t> pixels)
{
    out.format = PixelFormat::bgra8;
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

// TGA has no signature: true when the header is one our reader takes.
bool looks_like_tga(ByteView bytes);

} // namespace imaging::detail
