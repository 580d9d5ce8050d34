#pragma once

#include "core/buffer.h"
#include "core/ref_ptr.h"
#include "kernel/data_streams.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Reads a shared buffer's bytes; sees the buffer's current size at every call.
class CReadBuffer : public IReadData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    explicit CReadBuffer(core::ref_ptr<core::buffer> buffer);

    const void* GetData() override;
    int GetSize() const override;
    int Tell() const override { return _position; }
    void Cache(bool) override {}
    bool Seek(int offset, sys::seek_at origin) override;
    int Read(void* destination, int size) override;

private:
    core::ref_ptr<core::buffer> _buffer;
    int32_t _position = 0;
};

} // namespace ovra::kernel_impl
