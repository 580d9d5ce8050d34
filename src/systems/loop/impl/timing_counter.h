#pragma once

#include "core/noncopyable.h"

#include <cstdint>
#include <memory>

namespace ovra::engine_impl {

// Frame time stamps in a ring, relative to the first stamp, and the frame rate measured over
// the whole ring.
class timing_counter : private core::noncopyable {
public:
    timing_counter();

    // A new ring of n entries (at least 10), all 0; the count, index and base stay.
    void Resize(uint32_t n);
    // Records the system clock's now. The first stamp only sets the base.
    void Stamp(uint32_t now);

    // Milliseconds from the newest stamp to now.
    uint32_t SinceNewest(uint32_t now) const { return now - _base - Newest(); }
    uint32_t Newest() const { return _stamps[_index]; }
    uint32_t Previous() const { return _stamps[(_index + _size - 1) % _size]; }
    int32_t GetCount() const { return _count; }
    uint32_t GetSize() const { return _size; }
    float GetRealFps() const { return _real_fps; }

private:
    uint32_t _base = 0;
    int32_t _count = 0;
    std::unique_ptr<uint32_t[]> _stamps;
    uint32_t _size = 0;
    uint32_t _index = 0;
    float _real_fps = 0.0f;
};

} // namespace ovra::engine_impl
