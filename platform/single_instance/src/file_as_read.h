#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

namespace single_instance {

// A file as a program found it when it read it: which file stood under the name (device and
// inode, the name's link followed), its size and modification time, or why there was none.
// Another writer's save always changes one of them: a save by replacement makes a new inode, a
// write in place a new time.
struct FileAsRead {
    std::string path;
    int error = 0; // errno of the look that found no file; 0 when one was found
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileAsRead Now(const std::string& path);
    // True while the name leads to the same file as found, or fails to as it did then.
    bool IsUnchanged() const;
};

} // namespace single_instance
