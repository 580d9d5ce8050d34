/*
 * Walks, decodes, encodes and edits UTF-8 text, stepping by the length each lead byte announces.
 * Walking clamps at the end of the string, so a cut-off last sequence still counts as one
 * character.
 */
#include "core/strings.h"

namespace ovra::core {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool is_continuation(uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }

// Offset of the sequence after the one at offset, never past the end.
std::size_t step(const std::string& text, std::size_t offset)
{
    const std::size_t next = offset + utf8_sequence_length(static_cast<uint8_t>(text[offset]));
    return next < text.size() ? next : text.size();
}

} // namespace

uint32_t utf8_sequence_length(uint8_t lead)
{
    // Bytes below 192 are ASCII or stray continuation bytes, both taken as one byte so a walk
    // always advances; 254 and 255 also give 1.
    if (lead < 192)
        return 1;
    if (lead < 224)
        return 2;
    if (lead < 240)
        return 3;
    if (lead < 248)
        return 4;
    if (lead < 252)
        return 5;
    if (lead < 254)
        return 6;
    return 1;
}

uint32_t utf8_decode(const char* position, const char* end)
{
    if (position >= end)
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(position);
    const auto* stop = reinterpret_cast<const uint8_t*>(end);
    uint32_t value = *p++;
    if (value < 0x80)
        return value;
    // Trace for C3 A9: value 0xC3, then 0xC3 * 64 + 0x29 = 0x30E9; mask 0x800 is clear there, so
    // the loop stops and 0x30E9 & 0x7FF gives 0xE9.
    uint32_t mask = 0x40;
    do {
        // A sequence cut short by end yields U+FFFD.
        if (p >= stop)
            return kReplacement;
        value = value * 64 + (static_cast<uint32_t>(*p++) - 0x80);
        mask <<= 5;
    } while ((value & mask) && mask < 0x80000000u);
    return value & (mask - 1);
}

uint32_t utf8_encode(uint32_t cp, char* output)
{
    auto* out = reinterpret_cast<uint8_t*>(output);
    if (cp < 0x80) {
        out[0] = static_cast<uint8_t>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | cp >> 6);
        out[1] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | cp >> 12);
        out[1] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 3;
    }
    // Four bytes carry up to 21 bits; larger values write nothing and return 0, so utf8_append
    // then adds nothing.
    if (cp <= 0x1FFFFF) {
        out[0] = static_cast<uint8_t>(0xF0 | cp >> 18);
        out[1] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 4;
    }
    return 0;
}

uint32_t utf8_length(const std::string& text)
{
    uint32_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset = step(text, offset))
        ++count;
    return count;
}

uint32_t utf8_at(const std::string& text, uint32_t index)
{
    std::size_t offset = 0;
    // An index past the last character, or an empty text, gives 0.
    for (uint32_t i = 0; i < index && offset < text.size(); ++i)
        offset = step(text, offset);
    if (offset >= text.size())
        return 0;
    return utf8_decode(text.data() + offset, text.data() + text.size());
}

void utf8_assign(std::string& text, uint32_t code_point)
{
    text.clear();
    utf8_append(text, code_point);
}

void utf8_append(std::string& text, uint32_t code_point)
{
    char bytes[4];
    text.append(bytes, utf8_encode(code_point, bytes));
}

uint32_t utf8_pop_back(std::string& text)
{
    if (text.empty())
        return 0;
    std::size_t lead = text.size() - 1;
    // Steps back over continuation bytes to the lead of the last sequence, then removes that whole
    // sequence; an empty text gives 0.
    while (lead > 0 && is_continuation(static_cast<uint8_t>(text[lead])))
        --lead;
    const uint32_t code_point = utf8_decode(text.data() + lead, text.data() + text.size());
    text.erase(lead);
    return code_point;
}

} // namespace ovra::core
