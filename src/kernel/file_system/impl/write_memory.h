#pragma once

#include "kernel/data_streams.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Writes into fixed caller memory. Nothing is written at or past the smaller of the size and
// the limit, whatever the position.
class CWriteMemory : public IWriteData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    CWriteMemory(void* data, int size, int limit);

    int GetSize() const override { return _size; }
    int Tell() const override { return _position; }
    bool Seek(int offset, sys::seek_at origin) override;
    int Write(const void* source, int size) override;
    bool Flush() override { return true; }

private:
    uint8_t* _data = nullptr;
    int32_t _size = 0;
    int32_t _limit = 0;
    int32_t _position = 0;
};

} // namespace ovra::kernel_impl
