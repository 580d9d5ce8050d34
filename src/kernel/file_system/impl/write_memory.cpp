/*
 * Writes into fixed caller memory at its own position, cutting each write at the limit.
 */
#include "kernel/file_system/impl/write_memory.h"

#include "kernel/file_system/impl/memory_stream_rules.h"

#include <algorithm>
#include <cstring>

namespace ovra::kernel_impl {

// A negative size counts as empty and a limit never reaches past the caller's memory.
CWriteMemory::CWriteMemory(void* data, int size, int limit)
    : _data(static_cast<uint8_t*>(data)), _size(std::max(size, 0)),
      _limit(std::clamp(limit, 0, _size))
{
}

bool CWriteMemory::Seek(int offset, sys::seek_at origin)
{
    if (!_data)
        return false;
    return seek_in_memory(_position, offset, origin, _size,
                          "CWriteMemory::Seek(): invalid value sys::seek_at encountered.");
}

int CWriteMemory::Write(const void* source, int size)
{
    if (!_data || !source || size <= 0)
        return 0;
    _position = std::min(_position, _size);
    // The end is computed in 64 bits so position plus size cannot overflow. With size 100, limit
    // 80 and position 70, writing 20 gives end 80 and copies 10 bytes; every later write returns
    // 0.
    const int64_t end = std::min<int64_t>(int64_t{_position} + size, _limit);
    // This also holds when the position is already past the limit but still within the size.
    if (end <= _position)
        return 0;
    const int count = static_cast<int>(end - _position);
    std::memcpy(_data + _position, source, static_cast<size_t>(count));
    _position += count;
    return count;
}

} // namespace ovra::kernel_impl
