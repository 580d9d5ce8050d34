#pragma once

#include "kernel/file_system/impl/pak_format.h"

#include <cstdint>
#include <string>
#include <vector>

// Re-indexes archives to make damaged ones: the index of a built archive, and an archive whose
// index is replaced by given bytes.
struct forged_entry {
    std::string name;
    ovra::kernel_impl::SPakEntry entry;
};

std::vector<forged_entry> read_forged_index(const std::vector<uint8_t>& pak,
                                            const std::string& key);
std::vector<uint8_t> serialize_index(const std::vector<forged_entry>& entries);
// Appends a new index block with the given inflated bytes and points the archive at it.
// stated_size replaces the inflated size in the header when non-zero.
std::vector<uint8_t> replace_index(std::vector<uint8_t> pak, const std::vector<uint8_t>& index,
                                   const std::string& key, uint32_t stated_size = 0);
