/*
 * Reads through a pointer and size kept as given, with its own position handled by the shared
 * memory-stream helpers. The release function, if there is one, gets the pointer back on
 * destruction.
 */
#include "kernel/file_system/impl/read_memory.h"

#include "kernel/file_system/impl/memory_stream_rules.h"

namespace ovra::kernel_impl {

CReadMemory::CReadMemory(const void* data, uint32_t size, memory_release deleter)
    : _data(static_cast<const uint8_t*>(data)), _size(size), _deleter(deleter)
{
}

CReadMemory::~CReadMemory()
{
    // The release function is called even when the pointer is null.
    if (_deleter)
        _deleter(_data);
}

bool CReadMemory::Seek(int offset, sys::seek_at origin)
{
    if (!_data)
        return false;
    return seek_in_memory(_position, offset, origin, _size,
                          "CReadMemory::Seek(): invalid value sys::seek_at encountered.");
}

int CReadMemory::Read(void* destination, int size)
{
    return read_from_memory(_data, _size, _position, destination, size);
}

} // namespace ovra::kernel_impl
