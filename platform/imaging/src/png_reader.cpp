#include "image_limits.h"
#include "readers.h"

#include <png.h>

namespace imaging::detail {

namespace {

// The simplified API keeps libpng's own longjmp error handling inside the library and reports
// failures through the image's message, so a damaged file only gives a false result.
class PngImage {
public:
    PngImage()
    {
        _image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&_image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* get() { return &_image; }
    std::string failure(const char* what) const
    {
        return std::string(what) + ": " + (_image.message[0] ? _image.message : "unknown error");
    }

private:
    png_image _image{};
};

// Deflate's best case: a 258-byte match in two bits.
constexpr uint64_t max_inflate_ratio = 1032;

// Whether the file is large enough to hold the rows its header promises, however well they
// compress; the header is valid (libpng has read it), so its depth and colour type are at the
// fixed places after the signature and the chunk's length and type.
bool data_can_fill(ByteView bytes, uint32_t width, uint32_t height)
{
    const uint32_t depth = bytes.data[24];
    const uint32_t channels = [&] {
        switch (bytes.data[25]) {
        case 2: return 3u;  // RGB
        case 4: return 2u;  // grey and alpha
        case 6: return 4u;  // RGBA
        default: return 1u; // grey or palette
        }
    }();
    const uint64_t row_bytes = (uint64_t(width) * channels * depth + 7) / 8;
    return row_bytes * height <= max_inflate_ratio * bytes.size;
}

} // namespace

bool decode_png(ByteView bytes, uint32_t max_side, Image& out, std::string& error)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), bytes.data, bytes.size)) {
        error = png.failure("damaged PNG header");
        return false;
    }
    const uint32_t width = png.get()->width, height = png.get()->height;
    if (!check_dimensions(width, height, max_side, error))
        return false;
    if (!data_can_fill(bytes, width, height)) {
        error = "damaged PNG: " + std::to_string(bytes.size) + " bytes cannot hold a picture of " +
                std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // 16-bit samples without a gamma or colour-space chunk hold the same sRGB values an
    // 8-bit file would, not linear light.
    png.get()->flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.get()->format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(*png.get()));
    if (!png_image_finish_read(png.get(), nullptr, pixels.data(), 0, nullptr)) {
        error = png.failure("damaged PNG data");
        return false;
    }
    return store_bgra(out, width, height, std::move(pixels));
}

} // namespace imaging::detail
