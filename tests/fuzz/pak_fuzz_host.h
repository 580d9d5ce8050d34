#pragma once

#include "core/accessors.h"
#include "kernel/file_system/impl/pak_archive.h"
#include "stdio_os_io.h"

#include <cstdio>

// Opens fuzz bytes as an archive file (in memory) and reads every entry of its index.
inline void read_whole_archive(const void* bytes, size_t size)
{
    static stdio_os_io io;
    static const bool alive = true;
    ovra::core::accessor<ovra::IOsIo>::Fill({&io, &alive});
    FILE* file = size ? fmemopen(const_cast<void*>(bytes), size, "rb") : nullptr;
    if (!file)
        return;
    ovra::kernel_impl::CPakArchive archive(file, "QuorResources");
    if (archive.ReadIndex() != ovra::kernel_impl::pak_open_result::opened)
        return;
    for (const auto& [name, entry] : archive.GetIndex()) {
        auto reader = archive.ReadEntry(name, entry);
        if (reader && reader->GetSize() != static_cast<int>(entry._size))
            __builtin_trap();
    }
}
