/*
 * Test helpers that reach into a built archive to take out and replace its index, so tests can
 * make archives damaged in exact ways. read_forged_index follows the index pointer in the header,
 * deciphers and inflates the index block and parses it into name and entry pairs. serialize_index
 * turns such pairs back into raw index bytes, and replace_index appends a freshly encoded block
 * and repoints the header at it.
 */
#include "pak_forge.h"

#include "kernel/file_system/impl/pak_cipher.h"
#include "kernel/file_system/impl/pak_writer.h"

#include <zlib.h>

#include <stdexcept>

using namespace ovra::kernel_impl;

std::vector<forged_entry> read_forged_index(const std::vector<uint8_t>& pak,
                                            const std::string& key)
{
    // The u32 at byte 8 leads to the index block; a length-prefixed field there is skipped, and
    // the next 8 bytes give the inflated and then the stored size.
    size_t at = read_u32le(pak.data() + 8);
    at += 4 + read_u32le(pak.data() + at);
    const uint32_t inflated_size = read_u32le(pak.data() + at);
    const uint32_t stored_size = read_u32le(pak.data() + at + 4);
    std::vector<uint8_t> block(pak.begin() + static_cast<long>(at + 8), pak.end());
    // Everything from there to the end of the archive is deciphered, but only stored_size bytes
    // after the block header are inflated.
    pak_cipher(derive_pak_password(key)).decrypt(block.data(), block.size());
    std::vector<uint8_t> index(inflated_size);
    uLongf length = inflated_size;
    if (uncompress(index.data(), &length, block.data() + pak_block_header_size, stored_size) !=
        Z_OK)
        throw std::runtime_error("forge: bad index");
    pak_index parsed;
    parse_pak_index(index.data(), index.size(), parsed, [](std::string_view) {});
    std::vector<forged_entry> entries;
    for (const auto& [name, entry] : parsed)
        entries.push_back({name, entry});
    return entries;
}

std::vector<uint8_t> serialize_index(const std::vector<forged_entry>& entries)
{
    // Each record is four 4-byte fields, then the name and a zero: one entry named a.txt makes 4 +
    // 16 + 6 = 26 bytes.
    std::vector<uint8_t> out(4);
    write_u32le(out.data(), static_cast<uint32_t>(entries.size()));
    for (const forged_entry& e : entries) {
        uint8_t fields[16];
        write_u32le(fields, e.entry._packed);
        write_u32le(fields + 4, e.entry._offset);
        write_u32le(fields + 8, e.entry._size);
        write_u32le(fields + 12, e.entry._packed_size);
        out.insert(out.end(), fields, fields + 16);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> replace_index(std::vector<uint8_t> pak, const std::vector<uint8_t>& index,
                                   const std::string& key, uint32_t stated_size)
{
    // The new block starts at the old end of the file; the old index stays in place but nothing
    // points to it.
    write_u32le(pak.data() + 8, static_cast<uint32_t>(pak.size()));
    const std::vector<uint8_t> block = encode_pak_index(index, key, stated_size);
    pak.insert(pak.end(), block.begin(), block.end());
    return pak;
}
