#include "single_instance/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace single_instance {

InstanceLock::InstanceLock(const std::string& path) : _path(path)
{
    // Not following links: another user cannot point the name at a file of ours.
    _file = open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_file < 0)
        return;
    int result = 0;
    do {
        result = flock(_file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    _first = result == 0 || errno != EWOULDBLOCK;
}

InstanceLock::~InstanceLock()
{
    if (_file >= 0)
        close(_file);
}

void InstanceLock::PublishWindow(unsigned long window)
{
    if (!_first || _file < 0)
        return;
    const std::string text = std::to_string(window);
    if (ftruncate(_file, 0) == 0)
        (void)!pwrite(_file, text.data(), text.size(), 0);
}

unsigned long InstanceLock::ReadPublishedWindow() const
{
    if (_file < 0)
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
