#pragma once

#include "kernel/data_streams.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace ovra::kernel_impl {

// Reads a disk file through the OS services; can keep the whole content in memory. A file that
// did not open gives a reader whose every operation returns 0, false or null.
class CReadFile : public IReadData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    explicit CReadFile(const char* path);
    ~CReadFile() override;
    CReadFile(const CReadFile&) = delete;
    CReadFile& operator=(const CReadFile&) = delete;

    bool IsOpen() const { return _file != nullptr; }

    const void* GetData() override;
    int GetSize() const override { return _size; }
    int Tell() const override;
    void Cache(bool load) override;
    bool Seek(int offset, sys::seek_at origin) override;
    int Read(void* destination, int size) override;

private:
    FILE* _file = nullptr;
    int32_t _size = 0;
    std::unique_ptr<uint8_t[]> _cache;
};

} // namespace ovra::kernel_impl
