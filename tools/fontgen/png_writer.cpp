#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace fontgen {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns the write and info structures of one PNG file.
class PngWriteHandle {
public:
    PngWriteHandle()
        : _png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          _info(_png ? png_create_info_struct(_png) : nullptr)
    {
    }
    ~PngWriteHandle() { png_destroy_write_struct(&_png, &_info); }

    PngWriteHandle(const PngWriteHandle&) = delete;
    PngWriteHandle& operator=(const PngWriteHandle&) = delete;

    bool IsValid() const { return _png && _info; }
    png_structp png() const { return _png; }
    png_infop info() const { return _info; }

private:
    png_structp _png;
    png_infop _info;
};

// White texels with the coverage as alpha, row by row.
std::vector<png_byte> white_rgba(const std::vector<uint8_t>& coverage)
{
    std::vector<png_byte> texels(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        texels[i * 4 + 3] = coverage[i];
    return texels;
}

// libpng reports failures by a long jump back into this function, so it keeps no objects
// that need destruction: the caller owns the rows.
bool encode(const PngWriteHandle& handle, std::FILE* file, png_bytepp rows, int width,
            int height)
{
    if (setjmp(png_jmpbuf(handle.png())))
        return false;
    png_init_io(handle.png(), file);
    png_set_IHDR(handle.png(), handle.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(handle.png(), handle.info());
    png_write_image(handle.png(), rows);
    png_write_end(handle.png(), nullptr);
    return true;
}

} // namespace

bool write_coverage_png(const std::string& path, const std::vector<uint8_t>& coverage, int width,
                        int height)
{
    if (width <= 0 || height <= 0 ||
        coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        std::fprintf(stderr, "fontgen: bad texture size %dx%d\n", width, height);
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::vector<png_byte> texels = white_rgba(coverage);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = texels.data() + y * static_cast<std::size_t>(width) * 4;
    const PngWriteHandle handle;
    if (!handle.IsValid() || !encode(handle, file.get(), rows.data(), width, height)) {
        std::fprintf(stderr, "fontgen: PNG encoding of %s failed\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace fontgen
