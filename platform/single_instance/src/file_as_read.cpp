/*
 * Records what stat finds under a path, or the errno when it finds nothing, and later compares a
 * fresh stat with that record.
 */
#include "file_as_read.h"

#include <cerrno>
#include <sys/stat.h>

namespace single_instance {

FileAsRead FileAsRead::Now(const std::string& path)
{
    FileAsRead found;
    found.path = path;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        found.error = errno;
        return found;
    }
    found.device = status.st_dev;
    found.inode = status.st_ino;
    found.size = status.st_size;
    found.modified = status.st_mtim;
    return found;
}

bool FileAsRead::IsUnchanged() const
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return errno == error;
    return error == 0 && status.st_dev == device && status.st_ino == inode &&
           status.st_size == size && status.st_mtim.tv_sec == modified.tv_sec &&
           status.st_mtim.tv_nsec == modified.tv_nsec;
}

} // namespace single_instance
