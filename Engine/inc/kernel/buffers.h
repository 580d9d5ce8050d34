#pragma once

#include "core/referrable.h"

#include <cstdint>

namespace ovra {

// Flexible vertex format bits of IVertexBuffer::GetFormat.
enum EVertexFormat : int {
    FVF_XYZ = 0x002,
    FVF_NORMAL = 0x010,
    FVF_DIFFUSE = 0x040,
    FVF_TEX1 = 0x100,
};

// Buffer pools: default buffers lose their content on a device reset, managed ones keep it.
enum EBufferPool : int {
    POOL_DEFAULT = 0,
    POOL_MANAGED = 1,
};

// A lockable vertex buffer for meshes.
class IVertexBuffer : public core::IReferrable {
public:
    // first and count in vertices; 0 and 0 lock the whole buffer. Null on failure.
    virtual void* Lock(int first, int count, int flags) = 0;
    virtual void Unlock() = 0;
    virtual int GetCount() const = 0;
    virtual int GetStride() const = 0;
    virtual int GetFormat() const = 0;
    virtual int GetLastResult() const = 0;
};

// A lockable buffer of unsigned 16-bit indices.
class IIndexBuffer : public core::IReferrable {
public:
    virtual void* Lock(int first, int count, int flags) = 0;
    virtual void Unlock() = 0;
    virtual int GetCount() const = 0;
    virtual int GetLastResult() const = 0;
};

} // namespace ovra
