/*
 * Declares a reader over memory the caller supplies; the bytes are not copied, so GetData returns
 * the caller's own pointer.
 */
#pragma once

#include "kernel/file_system.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Reads caller memory; frees it through the release function, when one is given, on destruction.
class CReadMemory : public IReadData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    CReadMemory(const void* data, uint32_t size, memory_release deleter);
    ~CReadMemory() override;
    // Copying is disabled because two copies would hand the same memory to the release function
    // twice.
    CReadMemory(const CReadMemory&) = delete;
    CReadMemory& operator=(const CReadMemory&) = delete;

    const void* GetData() override { return _data; }
    int GetSize() const override { return static_cast<int>(_size); }
    int Tell() const override { return _position; }
    // There is nothing to cache, since every byte is already in memory.
    void Cache(bool) override {}
    bool Seek(int offset, sys::seek_at origin) override;
    int Read(void* destination, int size) override;

private:
    const uint8_t* _data = nullptr;
    uint32_t _size = 0;
    int32_t _position = 0;
    memory_release _deleter = nullptr;
};

} // namespace ovra::kernel_impl
