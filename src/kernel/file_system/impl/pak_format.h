#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ovra::kernel_impl {

// The archive layout, little-endian throughout:
//   "QUOR", version 1, index offset;
//   at the index offset: skip length n, n skipped bytes, inflated index size U, stored index
//   size P, a 16-byte enciphered header, P bytes of enciphered zlib data;
//   each entry at its offset: a 16-byte header and its stored data, enciphered together.
// A 16-byte header is 12 bytes of cipher preamble and the u32 count of enciphered bytes after it.
inline constexpr char pak_magic[4] = {'Q', 'U', 'O', 'R'};
inline constexpr uint32_t pak_version = 1;
inline constexpr size_t pak_file_header_size = 12;
inline constexpr size_t pak_block_header_size = 16;
inline constexpr size_t pak_payload_length_offset = 12;
// Packed flag, offset, size and stored size, then at least the name's terminator.
inline constexpr size_t pak_entry_fixed_size = 16;
inline constexpr size_t pak_max_name_length = 1023;
// No zlib stream inflates to more than this many times its own length.
inline constexpr uint64_t zlib_max_ratio = 1032;

struct SPakEntry {
    uint32_t _size = 0;        // after unpacking
    uint32_t _offset = 0;      // of the entry's header
    uint32_t _packed_size = 0; // header plus stored data
    uint32_t _packed = 0;      // non-zero: the stored data is a zlib stream
};

using pak_index = std::map<std::string, SPakEntry, std::less<>>;

// Lower case, '\' to '/'; nothing else changes.
std::string normalize_pak_name(std::string_view name);

uint32_t read_u32le(const uint8_t* bytes);
void write_u32le(uint8_t* bytes, uint32_t value);

// Fills index from the inflated index bytes. False when an entry does not fit the bytes or
// fewer entries than counted are present. Names longer than the limit are left out and
// handed to on_long_name.
bool parse_pak_index(const uint8_t* data, size_t size, pak_index& index,
                     const std::function<void(std::string_view)>& on_long_name);

} // namespace ovra::kernel_impl
