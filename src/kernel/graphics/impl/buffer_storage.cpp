/*
 * Keeps a CPU copy of a buffer's bytes and a GL buffer of the same size. Lock hands out a range of
 * the copy, and Unlock uploads that range and counts the upload.
 */
#include "kernel/graphics/impl/buffer_storage.h"

#include <algorithm>

namespace ovra::kernel_impl {

CBufferStorage::CBufferStorage(GLenum target, int count, int element_size, int pool)
    : _target(target), _count(std::max(count, 0)), _element_size(element_size), _pool(pool)
{
    RebuildDeviceBuffer();
}

CBufferStorage::~CBufferStorage() { ReleaseDeviceBuffer(); }

void* CBufferStorage::Lock(int first, int count)
{
    // Without a GL buffer, the last result is left as it was.
    if (!_id)
        return nullptr;
    if (count == 0)
        count = _count - first;
    // The check is written as a subtraction so no sum can overflow. With 10 elements, Lock(4, 0)
    // covers elements 4 to 9 and Lock(8, 3) is refused.
    if (first < 0 || count <= 0 || first > _count - count) {
        _last_result = lock_invalid_call;
        return nullptr;
    }
    _last_result = lock_ok;
    // A second Lock before Unlock replaces the range, so only the last range is uploaded.
    _locked_from = static_cast<size_t>(first) * static_cast<size_t>(_element_size);
    _locked_size = static_cast<size_t>(count) * static_cast<size_t>(_element_size);
    return _bytes.data() + _locked_from;
}

void CBufferStorage::Unlock()
{
    if (!_id || _locked_size == 0)
        return;
    // Element buffers bind through a vertex array; the copy buffer target binds anywhere.
    glBindBuffer(GL_COPY_WRITE_BUFFER, _id);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(_locked_from),
                    static_cast<GLsizeiptr>(_locked_size), _bytes.data() + _locked_from);
    _locked_size = 0;
    ++_writes;
}

void CBufferStorage::ReleaseDeviceBuffer()
{
    if (_id)
        glDeleteBuffers(1, &_id);
    _id = 0;
    // Any pending range is forgotten, so an Unlock after release does nothing.
    _locked_size = 0;
}

void CBufferStorage::RebuildDeviceBuffer()
{
    ReleaseDeviceBuffer();
    // The CPU copy is zeroed as well, so earlier content must be written again.
    _bytes.assign(static_cast<size_t>(_count) * static_cast<size_t>(_element_size), 0);
    glGenBuffers(1, &_id);
    glBindBuffer(GL_COPY_WRITE_BUFFER, _id);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(_bytes.size()), _bytes.data(),
                 _target == GL_ARRAY_BUFFER ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    ++_writes;
}

} // namespace ovra::kernel_impl
