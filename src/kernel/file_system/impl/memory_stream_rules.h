#pragma once

#include "kernel/data_streams.h"

#include <cstdint>

namespace ovra::kernel_impl {

// Position rules shared by the streams over memory and shared buffers.

// Moves position to the target of the seek, never below 0. Returns whether the target was not
// before the start. An unknown origin is a crush report with crash_text.
bool seek_in_memory(int32_t& position, int offset, sys::seek_at origin, int64_t size,
                    const char* crash_text);

// Copies up to n bytes from data at position and advances it; nothing past size.
int read_from_memory(const uint8_t* data, uint32_t size, int32_t& position, void* destination,
                     int n);

} // namespace ovra::kernel_impl
