#pragma once

#include "core/buffer.h"
#include "core/ref_ptr.h"
#include "kernel/data_streams.h"

#include <cstdint>

namespace ovra {

// Frees caller memory handed to a memory reader when the reader goes.
using memory_release = void (*)(const void* data);

// The engine's one door to files. Names are relative paths with '\' or '/' separators; a name
// held by the pak archive is served from it, any other name from disk exactly as given. The
// archive is read-only: every write goes to disk.
class IFileSystem {
public:
    virtual bool Exists(const char* name) const = 0;
    virtual bool IsPacked(const char* name) const = 0;
    // Leaves an empty disk file of that name; refused for archived names.
    virtual bool ResetFile(const char* name) = 0;
    // Null on failure (the reason is logged).
    virtual core::ref_ptr<IReadData> ReadFile(const char* name) = 0;
    // The reader shares the buffer.
    virtual core::ref_ptr<IReadData> ReadBuffer(const core::ref_ptr<core::buffer>& buffer) = 0;
    // The release function, when given, frees the data with the reader.
    virtual core::ref_ptr<IReadData> ReadMemory(const void* data, uint32_t size,
                                                memory_release release) = 0;
    // Appends or rewrites the disk file; refused for archived names.
    virtual core::ref_ptr<IWriteData> WriteFile(const char* name, bool append) = 0;
    // The writer grows the buffer as it writes.
    virtual core::ref_ptr<IWriteData> WriteBuffer(const core::ref_ptr<core::buffer>& buffer) = 0;
    // Writes at most min(size, limit) bytes into the caller's memory.
    virtual core::ref_ptr<IWriteData> WriteMemory(void* data, int size, int limit) = 0;
    virtual ~IFileSystem() = default;
};

} // namespace ovra
