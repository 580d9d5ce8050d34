/*
 * Decides whether a path lies on a removable drive. The path is resolved, the mount that holds it
 * is picked from the mountinfo text by its longest mount point, and that mount's device is looked
 * up in sysfs, where a partition answers with its disk's removable flag. The two steps take the
 * table as text and the sysfs root as a folder, so they can run on any such table and tree;
 * is_on_removable_drive joins them on the running system.
 */
#include "os/services/impl/removable_drive.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace ovra::os_impl {
namespace {

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
std::string unescape_octal(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded, so "\040" becomes a blank;
        // any other backslash stays as written.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

bool holds(const std::string& mount_point, const std::string& path)
{
    // The root holds every path. Any other mount point must match whole leading folders, so
    // "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
    if (mount_point == "/")
        return true;
    return path.compare(0, mount_point.size(), mount_point) == 0 &&
           (path.size() == mount_point.size() || path[mount_point.size()] == '/');
}

std::string read_text_file(const std::string& file)
{
    std::string text;
    // The "e" mode opens the file close-on-exec; a file that cannot be opened gives empty text.
    if (std::FILE* stream = std::fopen(file.c_str(), "re")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;)
            text.append(chunk, got);
        std::fclose(stream);
    }
    return text;
}

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

} // namespace

std::string find_mount_source(const std::string& mountinfo, const std::string& path)
{
    std::istringstream lines(mountinfo);
    std::string line, best_point, best_source;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super
        std::istringstream fields(line);
        std::vector<std::string> field;
        for (std::string word; fields >> word;)
            field.push_back(word);
        if (field.size() < 5)
            continue;
        // Optional fields begin at index 6 and end at the "-" separator; the type follows it, then
        // the source.
        size_t dash = 6;
        while (dash < field.size() && field[dash] != "-")
            ++dash;
        if (dash + 2 >= field.size())
            continue;
        const std::string mount_point = unescape_octal(field[4]);
        // A later mount over the same point hides the earlier one.
        if (holds(mount_point, path) && mount_point.size() >= best_point.size()) {
            best_point = mount_point;
            best_source = unescape_octal(field[dash + 2]);
        }
    }
    return best_source;
}

bool is_removable_block_device(const std::string& sys_root, const std::string& source)
{
    if (source.rfind("/dev/", 0) != 0)
        return false;
    // /dev/disk/by-label/... and the like are links to the device node.
    std::string device = resolved(source);
    if (device.empty())
        device = source;
    // The last path component is the kernel's device name, such as "sdb1".
    const std::string name = device.substr(device.rfind('/') + 1);
    if (name.empty())
        return false;
    std::string block = resolved(sys_root + "/class/block/" + name);
    if (block.empty())
        return false;
    // A partition's sysfs folder holds a "partition" file and lies inside its disk's folder, so
    // the parent folder stands for the disk.
    if (access((block + "/partition").c_str(), F_OK) == 0)
        block = block.substr(0, block.rfind('/'));
    // A removable device's flag reads "1"; a missing or unreadable file gives empty text, so the
    // answer is false.
    return read_text_file(block + "/removable").rfind('1', 0) == 0;
}

bool is_on_removable_drive(const char* path)
{
    const std::string absolute = resolved(path);
    if (absolute.empty())
        return false;
    const std::string source = find_mount_source(read_text_file("/proc/self/mountinfo"), absolute);
    return is_removable_block_device("/sys", source);
}

} // namespace ovra::os_impl
