/*
 * Encodes test pictures as real PNG and JPEG files through libpng and libjpeg, so decoder tests
 * read files made by those libraries, and supplies the little-endian put16 and put32 used for
 * headers written by hand. Each encoder returns the whole file in a Bytes vector; write_png and
 * write_png16 throw std::runtime_error when libpng reports an error.
 */
#include "image_writers.h"

#include <png.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace imaging_test {

Bytes write_png(uint32_t width, uint32_t height, const Bytes& bgra)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The first call with a null buffer only reports the needed size; the second writes into a
    // buffer of that size, and the resize trims to the bytes actually written. Row stride 0 lets
    // libpng derive it from width and format.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bgra.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bgra.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    out.resize(size);
    return out;
}

Bytes write_png16(uint32_t width, uint32_t height, const std::vector<uint16_t>& rgba)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    // libpng reports errors by a longjmp back here; both structs are freed before the exception
    // leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("16-bit PNG not written");
    }
    // Each piece libpng emits is appended to out through the io pointer; no flush callback is
    // needed for memory.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_swap(png); // our samples are in host (little-endian) order
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(rgba.data() + std::size_t(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes write_jpeg(uint32_t width, uint32_t height, const Bytes& bgra, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // jpeg_std_error installs libjpeg's default handler, which ends the process on a fatal error
    // instead of returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    // The colour space is set before jpeg_set_defaults because the defaults, the component count
    // among them, are derived from it.
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    // These factors must be set after the defaults and before jpeg_start_compress, which fixes the
    // frame layout.
    for (int component = 0; component < info.num_components; ++component)
        info.comp_info[component].h_samp_factor = info.comp_info[component].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height) {
        auto row = const_cast<JSAMPROW>(bgra.data() + std::size_t(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_mem_dest allocated buffer with malloc; its bytes are copied out before std::free
    // releases it.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

void put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(Bytes& out, uint32_t value)
{
    // Low half first: put32(0x11223344) appends 44 33 22 11.
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

} // namespace imaging_test
