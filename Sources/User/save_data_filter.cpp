#include "save_data_filter.h"

#include <cctype>
#include <cstdint>

namespace {

// Only ever changed together with a way to read the files the old key wrote.
constexpr uint32_t scramble_key = 0x7C2E95A3u;

} // namespace

void ScrambleSaveData(void* data, unsigned size)
{
    // Byte-wise, so the buffer needs no alignment; the same as XORing little-endian words.
    auto* bytes = static_cast<unsigned char*>(data);
    for (unsigned p = 0; p < size; ++p)
        bytes[p] ^= static_cast<unsigned char>(scramble_key >> (8 * (p % 4)));
}

bool MakeSaveImagePlain(std::vector<char>& image, DataFilter load_filter,
                        PlainImageTest looks_plain)
{
    if (looks_plain(image))
        return true;
    const DataFilter unscramble = load_filter ? load_filter : ScrambleSaveData;
    std::vector<char> plain = image;
    unscramble(plain.data(), static_cast<unsigned>(plain.size()));
    if (!looks_plain(plain))
        return false;
    image = std::move(plain);
    return true;
}

bool LooksLikeXmlText(const std::vector<char>& image)
{
    for (char c : image)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return c == '<';
    return false;
}
