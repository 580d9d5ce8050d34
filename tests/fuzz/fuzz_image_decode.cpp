// Picture bytes through the decoders (told apart by their signature) and the DXT expansion,
// with the library's own size limit and with a small device's.

#include "imaging/decode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imaging::Image image, expanded;
    std::string error;
    if (imaging::decode(data, size, image, error) && imaging::decompress_to_bgra(image, expanded) &&
        expanded.pixels.size() != std::size_t(expanded.width) * expanded.height * 4)
        std::abort();
    imaging::Image small;
    if (imaging::decode(data, size, small, error, 64) && (small.width > 64 || small.height > 64))
        std::abort();
    return 0;
}
