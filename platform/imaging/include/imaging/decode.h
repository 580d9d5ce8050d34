#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

// bgra8: rows of 4 x width bytes (blue, green, red, alpha), top row first.
// dxt1/dxt3/dxt5: the raw 4x4 blocks of the top level, rows of blocks top first.
enum class PixelFormat { bgra8, dxt1, dxt3, dxt5 };

struct Image {
    PixelFormat format = PixelFormat::bgra8;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The largest side of a picture this library decodes.
inline constexpr uint32_t largest_side = 16384;

// Decodes PNG, JPEG, BMP, TGA or DDS data, told apart by its bytes. DDS keeps DXT blocks as they
// are; everything else becomes bgra8. On failure returns false, leaves `out` untouched and
// puts the reason in `error`. A picture with a side above max_side (the caller's largest
// texture, say) is refused from its header, before any pixel memory is reserved.
bool decode(const uint8_t* data, std::size_t size, Image& out, std::string& error,
            uint32_t max_side = largest_side);

// Expands DXT1/3/5 blocks to bgra8 (a bgra8 image is copied). False when `in` is inconsistent.
bool decompress_to_bgra(const Image& in, Image& out);

} // namespace imaging
