/*
 * Builds an archive in memory from a list of files. Each file is deflated when that makes it
 * smaller, written as an enciphered block keyed by its own normalised name, and recorded in an
 * index buffer. After the last entry, the index offset in the file header is patched and the index
 * is appended, itself deflated and enciphered under the index key. read_pak_folder gathers the
 * input files from disk in a stable order.
 */
#include "kernel/file_system/impl/pak_writer.h"

#include "kernel/file_system/impl/pak_cipher.h"
#include "kernel/file_system/impl/pak_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace ovra::kernel_impl {

namespace {

void append_u32(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    write_u32le(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

std::vector<uint8_t> deflate_bytes(const std::vector<uint8_t>& data)
{
    // compressBound gives the worst-case output length, so the single compress2 call has room;
    // length is then cut to the bytes actually written.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> packed(length);
    if (compress2(packed.data(), &length, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("pak: compression failed");
    packed.resize(length);
    return packed;
}

// A 16-byte block header and its data, enciphered under one running state. The preamble
// bytes only need to differ between blocks; the reader drops them.
void append_block(std::vector<uint8_t>& out, const std::vector<uint8_t>& data,
                  const std::string& password, uint32_t preamble_seed)
{
    std::vector<uint8_t> block(pak_block_header_size);
    // Each seed starts its own running state, so the index block (seed 0) and the entries (seeds
    // 1, 2, ...) get different preambles.
    uint32_t state = preamble_seed * 2654435761u + 1u;
    for (size_t i = 0; i < pak_payload_length_offset; ++i) {
        state = state * 1103515245u + 12345u;
        block[i] = static_cast<uint8_t>(state >> 16);
    }
    // The header's last four bytes carry the data length, and then header and data are enciphered
    // as one run.
    write_u32le(block.data() + pak_payload_length_offset, static_cast<uint32_t>(data.size()));
    block.insert(block.end(), data.begin(), data.end());
    pak_cipher(password).encrypt(block.data(), block.size());
    out.insert(out.end(), block.begin(), block.end());
}

} // namespace

std::vector<pak_input_file> read_pak_folder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<pak_input_file> files;
    // Only regular files are taken; directories and other entries are skipped.
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file())
            continue;
        // A file that cannot be read whole must not go in short or empty.
        std::vector<uint8_t> data(static_cast<size_t>(item.file_size()));
        std::ifstream in(item.path(), std::ios::binary);
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!in || in.gcount() != static_cast<std::streamsize>(data.size()))
            throw std::runtime_error("pak: cannot read " + item.path().string());
        // Names are relative to the folder with '/' separators, so folder/gfx/a.tga becomes
        // gfx/a.tga.
        files.push_back({fs::relative(item.path(), folder).generic_string(), std::move(data)});
    }
    // A stable order makes the same folder give the same archive.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

std::vector<uint8_t> build_pak(const std::vector<pak_input_file>& files,
                               std::string_view index_key)
{
    // The header holds the magic, the version and an index offset that is not known until every
    // entry is written.
    std::vector<uint8_t> out(pak_magic, pak_magic + sizeof pak_magic);
    append_u32(out, pak_version);
    append_u32(out, 0); // index offset, set below

    std::vector<uint8_t> index;
    append_u32(index, static_cast<uint32_t>(files.size()));
    // seed is incremented before each entry, so entries use seeds 1 upward and 0 stays free for
    // the index.
    uint32_t seed = 0;
    std::set<std::string> names;
    for (const pak_input_file& file : files) {
        const std::string name = normalize_pak_name(file.name);
        if (name.size() > pak_max_name_length)
            throw std::runtime_error("pak: name too long: " + name);
        // The reader keeps the first of two equal names: the second file could never be read.
        if (!names.insert(name).second)
            throw std::runtime_error("pak: two files share the name " + name);
        std::vector<uint8_t> packed = deflate_bytes(file.data);
        // A file is packed only when the result is strictly smaller. A 100-byte file that deflates
        // to 40 is stored as 40 bytes with flag 1; one that deflates to 110 is stored raw with
        // flag 0.
        const bool is_packed = packed.size() < file.data.size();
        const std::vector<uint8_t>& stored = is_packed ? packed : file.data;

        // Offsets and sizes are 32-bit in the format.
        if (out.size() + pak_block_header_size + stored.size() > UINT32_MAX)
            throw std::runtime_error("pak: the archive would pass 4 GiB at " + name);
        // The four fields go in the order parse_pak_index reads them: packed flag, block offset,
        // inflated size, and block size including its 16-byte header (56 in the 40-byte example).
        append_u32(index, is_packed ? 1u : 0u);
        append_u32(index, static_cast<uint32_t>(out.size()));
        append_u32(index, static_cast<uint32_t>(file.data.size()));
        append_u32(index, static_cast<uint32_t>(pak_block_header_size + stored.size()));
        index.insert(index.end(), name.begin(), name.end());
        index.push_back(0);
        // Each entry's block is enciphered with a password derived from its normalised name.
        append_block(out, stored, derive_pak_password(name), ++seed);
    }

    // The index starts where the last entry ended, and bytes 8 to 11 of the header record that
    // offset.
    write_u32le(out.data() + 8, static_cast<uint32_t>(out.size()));
    const std::vector<uint8_t> index_block = encode_pak_index(index, index_key);
    out.insert(out.end(), index_block.begin(), index_block.end());
    return out;
}

std::vector<uint8_t> encode_pak_index(const std::vector<uint8_t>& inflated_index,
                                      std::string_view index_key, uint32_t stated_size)
{
    const std::vector<uint8_t> packed_index = deflate_bytes(inflated_index);
    std::vector<uint8_t> out;
    append_u32(out, 0); // nothing skipped
    // A non-zero stated_size puts a size other than the real inflated length in the header; zero
    // keeps the real length.
    append_u32(out, stated_size ? stated_size : static_cast<uint32_t>(inflated_index.size()));
    append_u32(out, static_cast<uint32_t>(packed_index.size()));
    // The index block uses seed 0, which no entry uses.
    append_block(out, packed_index, derive_pak_password(index_key), 0);
    return out;
}

} // namespace ovra::kernel_impl
