// Entries with hostile index fields over hostile data. The input's first 16 bytes are the
// fields of one entry (packed flag, offset, size, stored size); the rest is the archive body.
// The index itself is well formed, so every input reaches the entry reader.

#include "kernel/file_system/impl/pak_format.h"
#include "kernel/file_system/impl/pak_writer.h"
#include "pak_fuzz_host.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ovra::kernel_impl;
    if (size < 16)
        return 0;
    std::vector<uint8_t> index(4);
    write_u32le(index.data(), 1);
    index.insert(index.end(), data, data + 16);
    index.insert(index.end(), {'f', 0});

    std::vector<uint8_t> archive(pak_magic, pak_magic + sizeof pak_magic);
    archive.resize(pak_file_header_size);
    write_u32le(archive.data() + 4, pak_version);
    archive.insert(archive.end(), data + 16, data + size);
    write_u32le(archive.data() + 8, static_cast<uint32_t>(archive.size()));
    const auto block = encode_pak_index(index, "QuorResources");
    archive.insert(archive.end(), block.begin(), block.end());
    read_whole_archive(archive.data(), archive.size());
    return 0;
}
