#pragma once

#include <cstdint>
#include <string>

namespace imaging::detail {

// Larger sides than any texture we can use; keeps hostile headers from asking for huge buffers.
constexpr uint32_t max_dimension = 16384;

inline bool check_dimensions(uint64_t width, uint64_t height, std::string& error)
{
    if (width == 0 || height == 0) {
        error = "image has no pixels";
        return false;
    }
    if (width > max_dimension || height > max_dimension) {
        error = "image is larger than " + std::to_string(max_dimension) + " pixels on a side";
        return false;
    }
    return true;
}

} // namespace imaging::detail
