#include "image_limits.h"
#include "readers.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace imaging::detail {

namespace {

// libjpeg calls exit() on errors unless told otherwise: its errors jump back to the reader,
// messages are kept rather than printed, and truncated data counts as an error instead of the
// library's grey fill.
struct JpegErrors {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

JpegErrors& errors_of(j_common_ptr info)
{
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void on_error(j_common_ptr info)
{
    JpegErrors& errors = errors_of(info);
    errors.base.format_message(info, errors.message);
    std::longjmp(errors.jump, 1);
}

void on_message(j_common_ptr info, int level)
{
    JpegErrors& errors = errors_of(info);
    if (level < 0 && errors.base.msg_code == JWRN_JPEG_EOF)
        errors.truncated = true;
}

void on_output(j_common_ptr) {}

// Owns the decompressor; destroyed also after a jump out of libjpeg.
class JpegDecompressor {
public:
    explicit JpegDecompressor(JpegErrors& errors)
    {
        _info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = on_error;
        errors.base.emit_message = on_message;
        errors.base.output_message = on_output;
    }
    ~JpegDecompressor()
    {
        if (_created)
            jpeg_destroy_decompress(&_info);
    }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    void create()
    {
        jpeg_create_decompress(&_info);
        _created = true;
    }
    jpeg_decompress_struct& info() { return _info; }

private:
    jpeg_decompress_struct _info{};
    bool _created = false;
};

// Runs libjpeg calls with a way back from its errors. The calls must leave no C++ object with a
// destructor alive across the jump, so all such work stays outside.
template <class LibjpegCalls>
bool guarded(JpegErrors& errors, LibjpegCalls&& calls)
{
    if (setjmp(errors.jump))
        return false;
    calls();
    return true;
}

bool read_pixels(JpegDecompressor& jpeg, JpegErrors& errors, ByteView bytes,
                 std::vector<uint8_t>& pixels, std::string& error)
{
    jpeg_decompress_struct& info = jpeg.info();
    const bool header_read = guarded(errors, [&] {
        jpeg.create();
        jpeg_mem_src(&info, bytes.data, static_cast<unsigned long>(bytes.size));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
    });
    if (header_read && !check_dimensions(info.output_width, info.output_height, error))
        return false;
    const std::size_t stride = std::size_t(info.output_width) * 4;
    if (header_read)
        pixels.resize(stride * info.output_height);
    const bool rows_read = header_read && guarded(errors, [&] {
        while (info.output_scanline < info.output_height && !errors.truncated) {
            JSAMPROW row = pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (!errors.truncated)
            jpeg_finish_decompress(&info);
    });
    if (!rows_read) {
        error = std::string("damaged JPEG: ") + errors.message;
        return false;
    }
    if (errors.truncated) {
        error = "damaged JPEG: data ends early";
        return false;
    }
    return true;
}

} // namespace

bool decode_jpeg(ByteView bytes, Image& out, std::string& error)
{
    JpegErrors errors;
    JpegDecompressor jpeg(errors);
    std::vector<uint8_t> pixels;
    if (!read_pixels(jpeg, errors, bytes, pixels, error))
        return false;
    return store_bgra(out, jpeg.info().output_width, jpeg.info().output_height, std::move(pixels));
}

} // namespace imaging::detail
