#pragma once

#include "core/referrable.h"

namespace ovra {

namespace sys {
// Origin of a stream seek.
enum seek_at : int {
    seek_begin = 0,
    seek_current = 1,
    seek_end = 2,
};
} // namespace sys

// A readable byte stream: a disk file, an archive entry in memory, caller memory or a
// shared buffer. Positions are signed byte offsets; a position past the end reads nothing.
class IReadData : public core::IReferrable {
public:
    // The whole content, or null when it is not available.
    virtual const void* GetData() = 0;
    virtual int GetSize() const = 0;
    virtual int Tell() const = 0;
    // Keeps the whole content in memory (true) or drops it (false); only file readers cache.
    virtual void Cache(bool load) = 0;
    virtual bool Seek(int offset, sys::seek_at origin) = 0;
    // Returns the number of bytes copied.
    virtual int Read(void* destination, int size) = 0;
};

// A writable byte stream: a disk file, fixed caller memory or a growing shared buffer.
class IWriteData : public core::IReferrable {
public:
    virtual int GetSize() const = 0;
    virtual int Tell() const = 0;
    virtual bool Seek(int offset, sys::seek_at origin) = 0;
    // Returns the number of bytes written.
    virtual int Write(const void* source, int size) = 0;
    virtual bool Flush() = 0;
};

} // namespace ovra
