#include "single_instance/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace single_instance {
namespace {

// The system's reason, in the words a player can act on where strerror's are obscure.
std::string reason(int error)
{
    if (error == ELOOP)
        return "it is a symbolic link";
    return std::strerror(error);
}

} // namespace

InstanceLock::InstanceLock(const std::string& path) : _path(path)
{
    // Not following links: another user cannot point the name at a file of ours.
    _file = open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (_file < 0) {
        _failure = "cannot be opened (" + reason(errno) + ")";
        return;
    }
    // A lock on a device or a pipe planted under the name would bind nothing.
    struct stat status {};
    if (fstat(_file, &status) != 0 || !S_ISREG(status.st_mode)) {
        _failure = "cannot be used (it is not a regular file)";
        return;
    }
    int result = 0;
    do {
        result = flock(_file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        _first = true;
    else if (errno != EWOULDBLOCK)
        _failure = "cannot be locked (" + reason(errno) + ")";
}

InstanceLock::~InstanceLock()
{
    if (_file >= 0)
        close(_file);
}

void InstanceLock::PublishWindow(unsigned long window)
{
    if (!_first)
        return;
    const std::string text = std::to_string(window);
    if (ftruncate(_file, 0) == 0)
        (void)!pwrite(_file, text.data(), text.size(), 0);
}

unsigned long InstanceLock::ReadPublishedWindow() const
{
    if (!IsHeldElsewhere())
        return 0;
    char text[32] = {};
    const ssize_t size = pread(_file, text, sizeof text - 1, 0);
    if (size <= 0)
        return 0;
    char* end = nullptr;
    const unsigned long window = std::strtoul(text, &end, 10);
    return end && *end == '\0' ? window : 0;
}

} // namespace single_instance
