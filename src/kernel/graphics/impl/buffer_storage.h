#pragma once

#include "kernel/graphics/impl/gl_api.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovra::kernel_impl {

// Lock results kept as a buffer's last result.
inline constexpr int lock_ok = 0;
inline constexpr int lock_invalid_call = static_cast<int>(0x8876086Cu);

// The storage behind a vertex or index buffer: a CPU copy that locks hand out and a GL buffer
// that unlocking fills.
class CBufferStorage {
public:
    CBufferStorage(GLenum target, int count, int element_size, int pool);
    ~CBufferStorage();
    CBufferStorage(const CBufferStorage&) = delete;
    CBufferStorage& operator=(const CBufferStorage&) = delete;

    // first and count in elements; count 0 reaches to the end. Null out of range or without
    // a GL buffer.
    void* Lock(int first, int count);
    void Unlock();

    int GetCount() const { return _count; }
    int GetElementSize() const { return _element_size; }
    int GetPool() const { return _pool; }
    int GetLastResult() const { return _last_result; }
    GLuint GetId() const { return _id; }
    // How many times the GL buffer's content changed since the storage was made.
    uint32_t GetWrites() const { return _writes; }
    bool HasDeviceBuffer() const { return _id != 0; }

    // Device loss drops the GL buffer; rebuilding makes a new, zeroed one.
    void ReleaseDeviceBuffer();
    void RebuildDeviceBuffer();

private:
    GLenum _target;
    int _count;
    int _element_size;
    int _pool;
    int _last_result = lock_ok;
    GLuint _id = 0;
    uint32_t _writes = 0;
    std::vector<uint8_t> _bytes;
    std::size_t _locked_from = 0;
    std::size_t _locked_size = 0;
};

} // namespace ovra::kernel_impl
