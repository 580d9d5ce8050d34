#pragma once

#include <optional>
#include <string>

namespace ovra::kernel_impl {

// The data's names were written for file systems that ignore letter case, as the archive's
// index does. On disk, a name that does not exist as written is looked for folder by folder:
// a part that exists as written is taken as it is, any other the first entry of its folder, in
// name order, that equals it but for letter case (compared as the archive compares names).
// Nothing when some part has no such entry.
std::optional<std::string> find_disk_name_ignoring_case(const char* name);

} // namespace ovra::kernel_impl
