#pragma once

#include <cstdint>
#include <vector>

namespace ovra::kernel_impl {

// Reads a file through the file system (the pak archive, else the disk) into memory; empty
// when there is no file system, no such file or nothing to read.
std::vector<uint8_t> ReadWholeFile(const char* name);

} // namespace ovra::kernel_impl
