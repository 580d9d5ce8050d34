#pragma once

#include <string>

namespace ovra::os_impl {

// The mount source ("/dev/sdb1") of the mount that holds path, from the text of a
// /proc/self/mountinfo table; empty when no mount holds it. path must be absolute.
std::string find_mount_source(const std::string& mountinfo, const std::string& path);

// Whether the block device of a mount source ("/dev/sdb1") is removable, looked up below a
// sysfs root ("/sys"): a partition answers for its whole disk.
bool is_removable_block_device(const std::string& sys_root, const std::string& source);

// Both steps on the running system.
bool is_on_removable_drive(const char* path);

} // namespace ovra::os_impl
