#pragma once

#include <bit>
#include <cstdint>

namespace imaging::detail {

// One colour channel of a packed pixel described by a bit mask (BMP bit fields, DDS RGB formats).
class ChannelMask {
public:
    explicit ChannelMask(uint32_t mask)
        : _mask(mask), _shift(mask ? std::countr_zero(mask) : 0), _bits(std::popcount(mask))
    {
    }

    bool empty() const { return _mask == 0; }

    // Scales the channel to 8 bits; a channel of fewer bits repeats its top bits below.
    uint8_t extract(uint32_t pixel, uint8_t when_empty) const
    {
        if (_mask == 0)
            return when_empty;
        uint32_t value = (pixel & _mask) >> _shift;
        if (_bits >= 8)
            return static_cast<uint8_t>(value >> (_bits - 8));
        uint32_t scaled = 0;
        for (int filled = 0; filled < 8; filled += _bits)
            scaled = (scaled << _bits) | value;
        int total = ((8 + _bits - 1) / _bits) * _bits;
        return static_cast<uint8_t>(scaled >> (total - 8));
    }

private:
    uint32_t _mask;
    int _shift;
    int _bits;
};

} // namespace imaging::detail
