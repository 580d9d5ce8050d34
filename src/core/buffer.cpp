/*
 * Owns a heap byte array with a capacity and a used size no larger than it; Resize reallocates
 * only past capacity, and Free empties it.
 */
#include "core/buffer.h"

#include <algorithm>
#include <cstring>

namespace ovra::core {

buffer::buffer(uint32_t size, uint32_t capacity)
{
    _capacity = std::max(size, capacity);
    if (_capacity)
        _data = new uint8_t[_capacity]();
    _size = size;
}

buffer::~buffer() { Free(); }

void buffer::Resize(uint32_t n, bool keep)
{
    if (_capacity >= n) {
        _size = n;
        return;
    }
    if (!keep)
        Free();
    uint8_t* grown = n ? new uint8_t[n]() : nullptr;
    // After Free (keep false) _size is 0, so nothing is copied and the new bytes stay zero.
    const uint32_t kept = std::min(n, _size);
    if (kept)
        std::memcpy(grown, _data, kept);
    delete[] _data;
    _data = grown;
    _capacity = n;
    _size = kept;
}

void buffer::SetSize(uint32_t size) { _size = std::min(size, _capacity); }

void buffer::Free()
{
    delete[] _data;
    _data = nullptr;
    _size = _capacity = 0;
}

} // namespace ovra::core
