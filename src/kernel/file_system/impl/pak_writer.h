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

// Every file below the folder, named by its path relative to the folder with '/' separators,
// in name order.
std::vector<pak_input_file> read_pak_folder(const std::string& folder);

// Builds a whole archive in memory, readable by the file system with the same index key. Names
// are stored normalised; a file is packed when that makes it smaller. Throws when two names
// normalise to the same one.
std::vector<uint8_t> build_pak(const std::vector<pak_input_file>& files,
                               std::string_view index_key);

// The index block that follows the index offset, for inflated index bytes (an entry count and
// the entries). stated_size, when non-zero, replaces the inflated size in the block's header.
std::vector<uint8_t> encode_pak_index(const std::vector<uint8_t>& inflated_index,
                                      std::string_view index_key, uint32_t stated_size = 0);

} // namespace ovra::kernel_impl
