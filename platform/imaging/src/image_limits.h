#pragma once

#include "imaging/decode.h"

#include <cstdint>
#include <string>

namespace imaging::detail {

// Larger sides than any texture we can use; keeps hostile headers from asking for huge buffers.
constexpr uint32_t max_dimension = largest_side;

// A size from a header, checked against the caller's largest side (never above ours).
inline bool check_dimensions(uint64_t width, uint64_t height, uint32_t max_side, std::string& error)
{
    if (width == 0 || height == 0) {
        error = "image has no pixels";
        return false;
    }
    const uint32_t limit = max_side < max_dimension ? max_side : max_dimension;
    if (width > limit || height > limit) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) +
                " is larger than " + std::to_string(limit) + " pixels on a side";
        return false;
    }
    return true;
}

} // namespace imaging::detail
