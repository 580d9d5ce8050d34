/*
 * Chooses an image reader by the first bytes of the data. PNG, JPEG, DDS and BMP are tried in that
 * order by their signatures. TGA comes last because it has no signature and is recognised only by
 * plausible header fields.
 */
#include "imaging/decode.h"

#include "readers.h"

#include <cstring>

namespace imaging {

namespace {

bool starts_with(detail::ByteView bytes, const char* signature, std::size_t length)
{
    return bytes.has(0, length) && std::memcmp(bytes.data, signature, length) == 0;
}

} // namespace

bool decode(const uint8_t* data, std::size_t size, Image& out, std::string& error,
            uint32_t max_side)
{
    // A null pointer counts as empty whatever size is passed, so no reader is handed null data.
    detail::ByteView bytes{data, data ? size : 0};
    if (bytes.size == 0) {
        error = "no image data";
        return false;
    }
    if (starts_with(bytes, "\x89PNG\r\n\x1a\n", 8))
        return detail::decode_png(bytes, max_side, out, error);
    if (starts_with(bytes, "\xff\xd8\xff", 3))
        return detail::decode_jpeg(bytes, max_side, out, error);
    if (starts_with(bytes, "DDS ", 4))
        return detail::decode_dds(bytes, max_side, out, error);
    if (starts_with(bytes, "BM", 2))
        return detail::decode_bmp(bytes, max_side, out, error);
    if (detail::looks_like_tga(bytes))
        return detail::decode_tga(bytes, max_side, out, error);
    error = "unknown image format";
    return false;
}

} // namespace imaging
