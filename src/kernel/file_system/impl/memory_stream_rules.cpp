/*
 * Seeks and reads over bytes held in memory, with the position kept as a signed 32-bit offset.
 */
#include "kernel/file_system/impl/memory_stream_rules.h"

#include "core/report.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ovra::kernel_impl {

bool seek_in_memory(int32_t& position, int offset, sys::seek_at origin, int64_t size,
                    const char* crash_text)
{
    int64_t target = 0;
    switch (origin) {
    case sys::seek_begin:
        target = offset;
        break;
    case sys::seek_current:
        target = int64_t{position} + offset;
        break;
    case sys::seek_end:
        target = size + offset;
        break;
    default:
        OVRA_REPORT(core::report_crush, crash_text);
        return false;
    }
    // Example: position 10 and seek_current -20 give target -10, position 0 and false; seek_end +5
    // on size 100 gives position 105, where reads find nothing.
    position = static_cast<int32_t>(
        std::clamp<int64_t>(target, 0, std::numeric_limits<int32_t>::max()));
    return target >= 0;
}

int read_from_memory(const uint8_t* data, uint32_t size, int32_t& position, void* destination,
                     int n)
{
    // A negative position becomes a huge unsigned value here, so it reads nothing. Example: size
    // 100, position 90, n 20 copies 10 bytes and leaves position at 100.
    if (!data || !destination || n <= 0 || static_cast<uint32_t>(position) >= size)
        return 0;
    const int64_t end = std::min<int64_t>(int64_t{position} + n, size);
    const int count = static_cast<int>(end - position);
    std::memcpy(destination, data + position, static_cast<size_t>(count));
    position += count;
    return count;
}

} // namespace ovra::kernel_impl
