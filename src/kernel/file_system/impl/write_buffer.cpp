/*
 * Writes into a shared, growable buffer at its own position. Capacity grows geometrically, and the
 * buffer's size rises only as far as a write reaches.
 */
#include "kernel/file_system/impl/write_buffer.h"

#include "kernel/file_system/impl/memory_stream_rules.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace ovra::kernel_impl {

CWriteBuffer::CWriteBuffer(core::ref_ptr<core::buffer> buffer) : _buffer(std::move(buffer)) {}

int CWriteBuffer::GetSize() const { return _buffer ? static_cast<int>(_buffer->GetSize()) : 0; }

bool CWriteBuffer::Seek(int offset, sys::seek_at origin)
{
    if (!_buffer)
        return false;
    return seek_in_memory(_position, offset, origin, _buffer->GetSize(),
                          "CWriteBuffer::Seek(): invalid value sys::seek_at encountered.");
}

int CWriteBuffer::Write(const void* source, int size)
{
    if (!_buffer || !source || size <= 0)
        return 0;
    const uint32_t old_size = _buffer->GetSize();
    // A position past the end is pulled back to it, so a write never leaves a gap.
    _position = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(_position), old_size));
    const int64_t end = int64_t{_position} + size;
    // The end is computed in 64 bits, so a write that would carry the position past int32 is
    // refused whole.
    if (end > std::numeric_limits<int32_t>::max())
        return 0;
    const auto needed = static_cast<uint32_t>(end);
    if (needed > _buffer->GetCapacity())
        _buffer->Resize(std::max(needed, _buffer->GetCapacity() * 2));
    // Overwriting inside the existing data never shrinks the size.
    _buffer->SetSize(std::max(old_size, needed));
    std::memcpy(_buffer->GetData() + _position, source, static_cast<size_t>(size));
    _position += size;
    return size;
}

} // namespace ovra::kernel_impl
