/*
 * A reader with its own position over a shared buffer. Seeking and reading go to the common
 * memory-stream helpers with the buffer's size as it is at that moment. Without a buffer, every
 * call gives null, 0 or false.
 */
#include "kernel/file_system/impl/read_buffer.h"

#include "kernel/file_system/impl/memory_stream_rules.h"

#include <utility>

namespace ovra::kernel_impl {

CReadBuffer::CReadBuffer(core::ref_ptr<core::buffer> buffer) : _buffer(std::move(buffer)) {}

const void* CReadBuffer::GetData() { return _buffer ? _buffer->GetData() : nullptr; }

int CReadBuffer::GetSize() const { return _buffer ? static_cast<int>(_buffer->GetSize()) : 0; }

bool CReadBuffer::Seek(int offset, sys::seek_at origin)
{
    if (!_buffer)
        return false;
    return seek_in_memory(_position, offset, origin, _buffer->GetSize(),
                          "CReadBuffer::Seek(): invalid value sys::seek_at encountered.");
}

int CReadBuffer::Read(void* destination, int size)
{
    if (!_buffer)
        return 0;
    return read_from_memory(_buffer->GetData(), _buffer->GetSize(), _position, destination,
                            size);
}

} // namespace ovra::kernel_impl
