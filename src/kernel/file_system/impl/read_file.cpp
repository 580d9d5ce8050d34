/*
 * Wraps a file opened through the OS services, with an optional copy of the whole file in memory.
 * The size is measured once, when the file opens. After Cache(true) loads every byte, Read serves
 * from memory while keeping the file position in step, so Tell and Seek work the same either way.
 */
#include "kernel/file_system/impl/read_file.h"

#include "core/accessors.h"
#include "kernel/file_system/impl/memory_stream_rules.h"
#include "os/os_io.h"

#include <limits>
#include <new>

namespace ovra::kernel_impl {

CReadFile::CReadFile(const char* path)
{
    _file = os::io->OpenFile(path, "rb");
    if (!_file)
        return;
    os::io->SeekFile(_file, 0, sys::seek_end);
    const long length = os::io->TellFile(_file);
    // A length of zero, an error, or a length beyond int32 all leave the size at 0.
    _size = length > 0 && length <= std::numeric_limits<int32_t>::max()
                ? static_cast<int32_t>(length)
                : 0;
    os::io->SeekFile(_file, 0, sys::seek_begin);
}

CReadFile::~CReadFile()
{
    _cache.reset();
    if (_file)
        os::io->CloseFile(_file);
}

const void* CReadFile::GetData()
{
    Cache(true);
    return _cache.get();
}

int CReadFile::Tell() const { return _file ? static_cast<int>(os::io->TellFile(_file)) : 0; }

void CReadFile::Cache(bool load)
{
    if (!_file)
        return;
    if (!load) {
        _cache.reset();
        return;
    }
    if (_cache)
        return;
    _cache.reset(new (std::nothrow) uint8_t[static_cast<size_t>(_size)]);
    if (!_cache)
        return;
    // The load reads from the start, then restores the caller's position.
    const long position = os::io->TellFile(_file);
    os::io->SeekFile(_file, 0, sys::seek_begin);
    if (os::io->ReadFile(_cache.get(), static_cast<size_t>(_size), 1, _file) != 1)
        _cache.reset();
    os::io->SeekFile(_file, position, sys::seek_begin);
}

bool CReadFile::Seek(int offset, sys::seek_at origin)
{
    return _file && os::io->SeekFile(_file, offset, origin);
}

int CReadFile::Read(void* destination, int size)
{
    if (!_file || size <= 0)
        return 0;
    if (!_cache)
        return os::io->ReadFile(destination, 1, static_cast<size_t>(size), _file);
    const long position = os::io->TellFile(_file);
    if (position < 0 || position >= _size)
        return 0;
    auto cursor = static_cast<int32_t>(position);
    const int count = read_from_memory(_cache.get(), static_cast<uint32_t>(_size), cursor,
                                       destination, size);
    // The file moves to where the copy read stopped, so the next Tell or uncached read continues
    // from there.
    os::io->SeekFile(_file, cursor, sys::seek_begin);
    return count;
}

} // namespace ovra::kernel_impl
