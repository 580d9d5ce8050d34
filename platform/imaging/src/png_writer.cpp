/*
 * Encodes a bgra8 image as PNG in memory through libpng's simplified write API, and saves the
 * result to a file. An unusable image or a failed encoding gives an empty buffer, which save_png
 * reports as an error.
 */
#include "imaging/encode.h"

#include <png.h>

#include <cstdio>

namespace imaging {

std::vector<uint8_t> encode_png(const Image& image)
{
    // The buffer must hold exactly four bytes per pixel, because the row stride of 0 passed below
    // means packed rows with no padding.
    if (image.format != PixelFormat::bgra8 || image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height * 4)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0,
                                   nullptr))
        return {};
    // The second call reports the bytes actually written, and the buffer is trimmed to that count.
    bytes.resize(size);
    return bytes;
}

bool save_png(const std::string& path, const Image& image, std::string& error)
{
    const std::vector<uint8_t> bytes = encode_png(image);
    if (bytes.empty()) {
        error = "the picture does not encode as PNG";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A full disk may only show when the buffered rest goes out.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace imaging
