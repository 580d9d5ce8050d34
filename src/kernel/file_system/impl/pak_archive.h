#pragma once

#include "core/ref_ptr.h"
#include "kernel/data_streams.h"
#include "kernel/file_system/impl/pak_format.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ovra::kernel_impl {

enum class pak_open_result {
    opened,
    not_valid,       // no "QUOR" magic
    invalid_version, // a version other than 1
    corrupted,       // the index cannot be read
};

// One open archive: its index and the reading of its entries. Every size and offset taken from
// the file is checked against the file and the buffers before it is used.
class CPakArchive {
public:
    // Takes over the stream; it is closed with the archive.
    CPakArchive(FILE* file, std::string_view index_key);
    ~CPakArchive();
    CPakArchive(const CPakArchive&) = delete;
    CPakArchive& operator=(const CPakArchive&) = delete;

    pak_open_result ReadIndex();
    bool IsEmpty() const { return _index.empty(); }
    const pak_index& GetIndex() const { return _index; }
    // normal_name is in the archive's normalised form.
    const SPakEntry* Find(std::string_view normal_name) const;
    // The entry unpacked into a memory reader that owns it; null with a warning on failure.
    core::ref_ptr<IReadData> ReadEntry(const std::string& normal_name, const SPakEntry& entry);

private:
    bool ReadU32(uint32_t& value);
    bool ReadExactly(uint8_t* destination, size_t size);
    bool ReadIndexBody();
    int64_t RemainingBytes() const;

    FILE* _file = nullptr;
    std::string _index_key;
    int64_t _file_length = 0;
    pak_index _index;
    std::vector<uint8_t> _scratch;
};

} // namespace ovra::kernel_impl
