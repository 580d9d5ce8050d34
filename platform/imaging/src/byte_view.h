#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging::detail {

// Read-only window on the input with little-endian reads; callers check `has` before reading.
struct ByteView {
    const uint8_t* data = nullptr;
    std::size_t size = 0;

    bool has(std::size_t offset, std::size_t count) const
    {
        return offset <= size && count <= size - offset;
    }
    uint8_t u8(std::size_t offset) const { return data[offset]; }
    uint16_t u16(std::size_t offset) const
    {
        return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
    }
    uint32_t u32(std::size_t offset) const
    {
        return static_cast<uint32_t>(u16(offset)) | static_cast<uint32_t>(u16(offset + 2)) << 16;
    }
};

} // namespace imaging::detail
