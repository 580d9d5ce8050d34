#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovra::kernel_impl {

struct pak_input_file {
    std::string name;
    std::vector<uint8_t> data;
};

// Builds a whole archive in memory, readable by the file system with the same index key. Names
// are stored normalised; a file is packed when that makes it smaller.
std::vector<uint8_t> build_pak(const std::vector<pak_input_file>& files,
                               std::string_view index_key);

} // namespace ovra::kernel_impl
