#include "image_limits.h"
#include "readers.h"

#include <algorithm>
#include <climits>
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
    // The data ends (or a marker cuts a scan short) before the picture is whole: libjpeg would
    // fill the rest, however large the header made it.
    if (level < 0 && (errors.base.msg_code == JWRN_JPEG_EOF || errors.base.msg_code == JWRN_HIT_MARKER))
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

// The working memory libjpeg may take for whole-picture buffers (progressive files keep every
// coefficient: 128 bytes a block of 8 x 8 samples). Each block costs its file at least a bit
// in the first scan, so complete data never needs more than 1024 bytes a byte of file; beyond
// that libjpeg fails instead of reserving memory the data cannot fill.
long working_memory_for(std::size_t file_bytes)
{
    constexpr std::size_t fixed_buffers = 16u << 20;
    constexpr std::size_t per_file_byte = 1024;
    constexpr std::size_t most = std::size_t(LONG_MAX) / 2;
    return static_cast<long>(std::min(most, fixed_buffers + per_file_byte * std::min(file_bytes, most / per_file_byte)));
}

bool read_pixels(JpegDecompressor& jpeg, JpegErrors& errors, ByteView bytes, uint32_t max_side,
                 std::vector<uint8_t>& pixels, std::string& error)
{
    jpeg_decompress_struct& info = jpeg.info();
    const bool header_read = guarded(errors, [&] {
        jpeg.create();
        jpeg_mem_src(&info, bytes.data, static_cast<unsigned long>(bytes.size));
        jpeg_read_header(&info, TRUE);
    });
    // Before decompression starts, which reserves libjpeg's buffers for the whole width.
    if (header_read && !check_dimensions(info.image_width, info.image_height, max_side, error))
        return false;
    const bool started = header_read && guarded(errors, [&] {
        info.mem->max_memory_to_use = working_memory_for(bytes.size);
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
    });
    const std::size_t stride = std::size_t(info.output_width) * 4;
    // Rows are stored as they come: a file that ends early never had a whole picture reserved.
    const bool rows_read = started && guarded(errors, [&] {
        while (info.output_scanline < info.output_height && !errors.truncated) {
            pixels.resize(stride * (info.output_scanline + 1));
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

bool decode_jpeg(ByteView bytes, uint32_t max_side, Image& out, std::string& error)
{
    JpegErrors errors;
    JpegDecompressor jpeg(errors);
    std::vector<uint8_t> pixels;
    if (!read_pixels(jpeg, errors, bytes, max_side, pixels, error))
        return false;
    return store_bgra(out, jpeg.info().output_width, jpeg.info().output_height, std::move(pixels));
}

} // namespace imaging::detail
