/*
 * Helpers for the archive format: name normalisation, little-endian u32 access, and the parser
 * that turns inflated index bytes into a map from name to entry. The parser walks the entries in
 * order. Each entry is 16 bytes of fields followed by a NUL-terminated name, and parsing stops
 * with false at the first entry that does not fit.
 */
#include "kernel/file_system/impl/pak_format.h"

#include <cctype>
#include <cstring>

namespace ovra::kernel_impl {

std::string normalize_pak_name(std::string_view name)
{
    std::string normal(name);
    for (char& c : normal)
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

uint32_t read_u32le(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

void write_u32le(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool parse_pak_index(const uint8_t* data, size_t size, pak_index& index,
                     const std::function<void(std::string_view)>& on_long_name)
{
    if (size < 4)
        return false;
    const uint32_t count = read_u32le(data);
    size_t position = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // Each entry needs the 16 field bytes plus at least the terminator. Subtracting instead of
        // adding cannot overflow, because position never passes size.
        if (size - position < pak_entry_fixed_size + 1)
            return false;
        const uint8_t* fields = data + position;
        const auto* name = reinterpret_cast<const char*>(fields + pak_entry_fixed_size);
        const size_t room = size - position - pak_entry_fixed_size;
        const void* terminator = std::memchr(name, '\0', room);
        if (!terminator)
            return false;
        const std::string_view entry_name(name, static_cast<const char*>(terminator) - name);
        // The position advances before the length check, so a skipped long name still moves on to
        // the next entry.
        position += pak_entry_fixed_size + entry_name.size() + 1;
        if (entry_name.size() > pak_max_name_length) {
            on_long_name(entry_name);
            continue;
        }
        SPakEntry entry;
        entry._packed = read_u32le(fields);
        entry._offset = read_u32le(fields + 4);
        entry._size = read_u32le(fields + 8);
        entry._packed_size = read_u32le(fields + 12);
        // emplace keeps the first entry of a repeated name; names are stored as read and are not
        // normalised here.
        index.emplace(entry_name, entry);
    }
    return true;
}

} // namespace ovra::kernel_impl
