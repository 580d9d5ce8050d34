/*
 * Reads the archive through os::io. ReadIndex checks the magic and version, then ReadIndexBody
 * follows the stored offset to the index block, deciphers it under the index key, inflates it and
 * parses it into the name map. ReadEntry seeks to one entry, reads its header and stored bytes,
 * deciphers them under a password made from the entry's normalised name, inflates packed data and
 * gives the block to a memory reader. All calls share the file position and _scratch, so one read
 * must finish before the next starts.
 */
#include "kernel/file_system/impl/pak_archive.h"

#include "core/accessors.h"
#include "kernel/file_system/impl/file_system_log.h"
#include "kernel/file_system/impl/pak_cipher.h"
#include "kernel/file_system/impl/read_memory.h"
#include "os/os_io.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace ovra::kernel_impl {

namespace {

void warn(const char* format, const std::string& name) { log_file_warning(format, name.c_str()); }

// Frees a block made with new[] in ReadEntry; handed to the reader as its release.
void release_entry(const void* data) { delete[] static_cast<const uint8_t*>(data); }

// Deciphers a 16-byte header and then the enciphered part of the data behind it, under one
// running state. A payload length beyond the data read stops at the data's end.
void decipher_block(pak_cipher& cipher, uint8_t* header, uint8_t* data, size_t size)
{
    // The header goes first because the same cipher carries its key stream on into the data.
    // Example: payload 1000 with 600 bytes read deciphers only 600.
    cipher.decrypt(header, pak_block_header_size);
    const uint32_t payload = read_u32le(header + pak_payload_length_offset);
    cipher.decrypt(data, std::min<size_t>(payload, size));
}

// A static byte gives zero-size entries a real pointer with no release.
const uint8_t empty_entry = 0;

} // namespace

CPakArchive::CPakArchive(FILE* file, std::string_view index_key)
    : _file(file), _index_key(index_key)
{
    // If the seek to the end fails, _file_length stays 0, so RemainingBytes reports 0 and any
    // non-empty block is refused.
    if (!os::io->SeekFile(_file, 0, SEEK_END))
        return;
    _file_length = os::io->TellFile(_file);
    // Rewinds so that ReadIndex reads the magic from the start.
    os::io->SeekFile(_file, 0, SEEK_SET);
}

CPakArchive::~CPakArchive()
{
    // A failed close is only a warning.
    if (!os::io->CloseFile(_file))
        log_file_warning("File system: pak file close failure.");
}

bool CPakArchive::ReadExactly(uint8_t* destination, size_t size)
{
    // A zero-size read succeeds without touching the file; any other read needs every byte.
    return size == 0 ||
           os::io->ReadFile(destination, 1, size, _file) == static_cast<int>(size);
}

bool CPakArchive::ReadU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExactly(bytes, sizeof bytes))
        return false;
    // The four bytes are read as little-endian.
    value = read_u32le(bytes);
    return true;
}

int64_t CPakArchive::RemainingBytes() const
{
    const long position = os::io->TellFile(_file);
    // A failed tell, or a position past the end, counts as nothing left.
    return position < 0 ? 0 : std::max<int64_t>(_file_length - position, 0);
}

// Assumes the file is at its start, as the constructor leaves it.
pak_open_result CPakArchive::ReadIndex()
{
    uint8_t magic[sizeof pak_magic];
    if (!ReadExactly(magic, sizeof magic) || std::memcmp(magic, pak_magic, sizeof magic) != 0)
        return pak_open_result::not_valid;
    uint32_t version = 0;
    if (!ReadU32(version) || version != pak_version)
        return pak_open_result::invalid_version;
    return ReadIndexBody() ? pak_open_result::opened : pak_open_result::corrupted;
}

bool CPakArchive::ReadIndexBody()
{
    uint32_t index_offset = 0, skipped = 0, inflated_size = 0, stored_size = 0;
    // After the version comes the index offset; there a count of bytes to skip, then the inflated
    // and stored sizes, a header block and the stored bytes.
    if (!ReadU32(index_offset) || !os::io->SeekFile(_file, index_offset, SEEK_SET) ||
        !ReadU32(skipped) || !os::io->SeekFile(_file, skipped, SEEK_CUR) ||
        !ReadU32(inflated_size) || !ReadU32(stored_size))
        return false;

    uint8_t header[pak_block_header_size];
    // The stored size is checked against what the file still holds before any buffer is sized from
    // it.
    if (!ReadExactly(header, sizeof header) || stored_size > RemainingBytes())
        return false;
    // A size no zlib stream of the stored length can reach marks a damaged index.
    if (inflated_size < 4 || inflated_size > uint64_t{stored_size} * zlib_max_ratio)
        return false;
    _scratch.resize(stored_size);
    if (!ReadExactly(_scratch.data(), stored_size))
        return false;
    pak_cipher cipher(derive_pak_password(_index_key));
    decipher_block(cipher, header, _scratch.data(), stored_size);

    // Room for twice the stated size, so that a longer stream shows as a size mismatch.
    uLongf inflated_length = uLongf{inflated_size} * 2;
    // A failed allocation means a damaged index, not an exception.
    std::unique_ptr<uint8_t[]> inflated(new (std::nothrow) uint8_t[inflated_length]);
    // Example: a stated size of 100 gives room for 200; a stream that inflates to 150 returns Z_OK
    // but fails the size check.
    if (!inflated ||
        uncompress(inflated.get(), &inflated_length, _scratch.data(), stored_size) != Z_OK ||
        inflated_length != inflated_size)
        return false;
    // clear keeps the capacity for later ReadEntry calls.
    _scratch.clear();
    // Over-long names are reported with their first 64 characters and left out of the index.
    return parse_pak_index(inflated.get(), inflated_size, _index, [](std::string_view name) {
        warn("File system: pak entry name longer than 1023 characters ignored: %.64s...",
             std::string(name));
    });
}

const SPakEntry* CPakArchive::Find(std::string_view normal_name) const
{
    const auto found = _index.find(normal_name);
    return found == _index.end() ? nullptr : &found->second;
}

core::ref_ptr<IReadData> CPakArchive::ReadEntry(const std::string& normal_name,
                                                const SPakEntry& entry)
{
    // A zero-size entry never touches the file.
    if (entry._size == 0)
        return core::ref_ptr<IReadData>(new CReadMemory(&empty_entry, 0, nullptr));
    if (!os::io->SeekFile(_file, static_cast<long>(entry._offset), SEEK_SET)) {
        warn("File system: error seek file %s in pak.", normal_name);
        return nullptr;
    }
    uint8_t header[pak_block_header_size];
    // A packed size includes the header, so one under 16 bytes is invalid. Example: packed size
    // 116 leaves 100 stored bytes; an unpacked entry stores _size bytes after its header.
    const bool stored_size_valid = !entry._packed || entry._packed_size >= pak_block_header_size;
    const uint64_t stored = !entry._packed       ? uint64_t{entry._size}
                            : stored_size_valid ? uint64_t{entry._packed_size} - pak_block_header_size
                                                : 0;
    if (!stored_size_valid || !ReadExactly(header, sizeof header) ||
        static_cast<int64_t>(stored) > RemainingBytes()) {
        warn("File system: error read file %s from pak.", normal_name);
        return nullptr;
    }
    // Bounds the unpacked size by the ratio before _size bytes are allocated.
    if (entry._packed && entry._size > stored * zlib_max_ratio) {
        warn("File system: error unpacking file %s.", normal_name);
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry._size]);
    if (!block) {
        warn("File system: error read file %s from pak - no memory.", normal_name);
        return nullptr;
    }

    pak_cipher cipher(derive_pak_password(normal_name));
    // Packed bytes wait in _scratch to be inflated into block; unpacked bytes go straight into
    // block.
    uint8_t* target = entry._packed ? (_scratch.resize(stored), _scratch.data()) : block.get();
    if (!ReadExactly(target, stored)) {
        warn("File system: error read file %s from pak.", normal_name);
        return nullptr;
    }
    decipher_block(cipher, header, target, stored);
    if (entry._packed) {
        // The inflated length must match _size exactly, shorter as well as longer.
        uLongf unpacked = entry._size;
        if (uncompress(block.get(), &unpacked, target, static_cast<uLong>(stored)) != Z_OK ||
            unpacked != entry._size) {
            warn("File system: error unpacking file %s.", normal_name);
            return nullptr;
        }
    }

    auto* reader = new (std::nothrow) CReadMemory(block.get(), entry._size, release_entry);
    if (!reader) {
        warn("File system: error read file %s from pak - error when opening.", normal_name);
        return nullptr;
    }
    // Ownership passes to the reader only after it exists; every earlier return frees block
    // through unique_ptr.
    block.release();
    return core::ref_ptr<IReadData>(reader);
}

} // namespace ovra::kernel_impl
