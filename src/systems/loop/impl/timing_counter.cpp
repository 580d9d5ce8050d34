/*
 * Stores frame stamps in a ring and measures the frame rate across it.
 */
#include "timing_counter.h"

#include "core/report.h"

#include <algorithm>
#include <new>

namespace ovra::engine_impl {

timing_counter::timing_counter()
{
    Resize(100);
}

void timing_counter::Resize(uint32_t n)
{
    _stamps.reset();
    _size = std::max<uint32_t>(n, 10);
    _stamps.reset(new (std::nothrow) uint32_t[_size]());
    OVRA_ASSERT(_stamps != NULL);
    _index %= _size;
}

void timing_counter::Stamp(uint32_t now)
{
    if (_count == 0) {
        // Later stamps are stored relative to this base, and the rate stays 0 until the second
        // stamp.
        _base = now;
        _count = 1;
        return;
    }
    _index = (_index + 1) % _size;
    const uint32_t oldest = _stamps[_index];
    // The slot about to be overwritten holds the oldest stamp, or 0 before the ring fills, so the
    // span covers `stamps` intervals; for example, 100 stamps over 1650 ms give about 60.6.
    const uint32_t span = now - _base - oldest;
    const uint32_t stamps = std::min<uint32_t>(static_cast<uint32_t>(_count), _size);
    _real_fps = span == 0 ? 0.0f : static_cast<float>(stamps) * 1000.0f / static_cast<float>(span);
    _stamps[_index] = now - _base;
    ++_count;
}

} // namespace ovra::engine_impl
