#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// Writes white RGBA texels whose alpha is the coverage (width * height values). False, with
// the reason on the standard error stream, when the file cannot be written.
bool write_coverage_png(const std::string& path, const std::vector<uint8_t>& coverage, int width,
                        int height);

} // namespace fontgen
