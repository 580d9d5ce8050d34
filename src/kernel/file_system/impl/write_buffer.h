#pragma once

#include "core/buffer.h"
#include "core/ref_ptr.h"
#include "kernel/data_streams.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Writes into a shared buffer, growing it; the buffer's size always covers the furthest byte
// written.
class CWriteBuffer : public IWriteData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    explicit CWriteBuffer(core::ref_ptr<core::buffer> buffer);

    int GetSize() const override;
    int Tell() const override { return _position; }
    bool Seek(int offset, sys::seek_at origin) override;
    int Write(const void* source, int size) override;
    bool Flush() override { return true; }

private:
    core::ref_ptr<core::buffer> _buffer;
    int32_t _position = 0;
};

} // namespace ovra::kernel_impl
