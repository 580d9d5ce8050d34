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

} // namespace

bool decode_png(ByteView bytes, Image& out, std::string& error)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), bytes.data, bytes.size)) {
        error = png.failure("damaged PNG header");
        return false;
    }
    if (!check_dimensions(png.get()->width, png.get()->height, error))
        return false;
    png.get()->format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(*png.get()));
    if (!png_image_finish_read(png.get(), nullptr, pixels.data(), 0, nullptr)) {
        error = png.failure("damaged PNG data");
        return false;
    }
    return store_bgra(out, png.get()->width, png.get()->height, std::move(pixels));
}

} // namespace imaging::detail
