/*
 * Vertex and index buffers built on CBufferStorage. Each type is linked in an object chain, so
 * device loss can release and rebuild the GL buffers of every buffer outside the managed pool.
 */
#pragma once

#include "core/object_chain.h"
#include "core/referrable.h"
#include "kernel/buffers.h"
#include "kernel/graphics/impl/buffer_storage.h"

namespace ovra::kernel_impl {

class CDx9VertexBuffer final : public IVertexBuffer,
                               public core::object_chain<CDx9VertexBuffer>,
                               public core::referrable {
public:
    // A stride of 0 or less becomes an element size of 1. GL_ARRAY_BUFFER makes the GL buffer
    // dynamic.
    CDx9VertexBuffer(int count, int stride, int usage, int format, int pool)
        : _storage(GL_ARRAY_BUFFER, count, stride > 0 ? stride : 1, pool), _format(format),
          _usage(usage)
    {
    }
    OVRA_REFERRABLE_IMPL

    void* Lock(int first, int count, int) override { return _storage.Lock(first, count); }
    void Unlock() override { _storage.Unlock(); }
    int GetCount() const override { return _storage.GetCount(); }
    int GetStride() const override { return _storage.GetElementSize(); }
    int GetFormat() const override { return _format; }
    int GetLastResult() const override { return _storage.GetLastResult(); }
    int GetUsage() const { return _usage; }
    // Gives the device-loss helpers below access to the storage.
    CBufferStorage& Storage() { return _storage; }

private:
    CBufferStorage _storage;
    int _format;
    int _usage;
};

// Indices are unsigned 16-bit.
class CDx9IndexBuffer final : public IIndexBuffer,
                              public core::object_chain<CDx9IndexBuffer>,
                              public core::referrable {
public:
    // Index buffers use GL_ELEMENT_ARRAY_BUFFER, so their GL buffer is made static.
    CDx9IndexBuffer(int count, int usage, int pool)
        : _storage(GL_ELEMENT_ARRAY_BUFFER, count, 2, pool), _usage(usage)
    {
    }
    OVRA_REFERRABLE_IMPL

    void* Lock(int first, int count, int) override { return _storage.Lock(first, count); }
    void Unlock() override { _storage.Unlock(); }
    int GetCount() const override { return _storage.GetCount(); }
    int GetLastResult() const override { return _storage.GetLastResult(); }
    int GetUsage() const { return _usage; }
    CBufferStorage& Storage() { return _storage; }

private:
    CBufferStorage _storage;
    int _usage;
};

// Device loss and shut-down: the GL buffers of the default pool go; managed ones stay.
template <class Buffer>
void ReleaseDefaultPoolBuffers()
{
    Buffer::for_each_in_chain([](Buffer& buffer) {
        // Only managed buffers keep their GL buffer across device loss.
        if (buffer.Storage().GetPool() != POOL_MANAGED)
            buffer.Storage().ReleaseDeviceBuffer();
    });
}

// Rebuilt buffers come back zeroed in both the CPU copy and the GL buffer, so their content must
// be locked and written again. Managed buffers are skipped because they kept theirs.
template <class Buffer>
void RebuildDefaultPoolBuffers()
{
    Buffer::for_each_in_chain([](Buffer& buffer) {
        if (buffer.Storage().GetPool() != POOL_MANAGED)
            buffer.Storage().RebuildDeviceBuffer();
    });
}

} // namespace ovra::kernel_impl
