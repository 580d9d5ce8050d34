#include "single_instance/single_instance.h"

#include "lock_file_watch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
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

// Not following links: another user cannot point the name at a file of ours.
int open_lock_file(const std::string& path)
{
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
}

// A lock on a device or a pipe planted under the name would bind nothing.
bool is_regular(int file)
{
    struct stat status {};
    return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

// A record lock, not flock: it stays with this process and is never inherited by a child made
// by fork without exec (the system's message box is one), which would hold the folder after the
// game ended. 0, or the errno of the failure.
int lock_whole(int file)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    do {
        result = fcntl(file, F_SETLK, &whole);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool is_held_elsewhere(int error) { return error == EACCES || error == EAGAIN; }

void write_window(int file, unsigned long window)
{
    const std::string text = std::to_string(window);
    if (ftruncate(file, 0) == 0)
        (void)!pwrite(file, text.data(), text.size(), 0);
}

} // namespace

InstanceLock::InstanceLock(const std::string& path) : _path(path)
{
    _file = open_lock_file(_path);
    if (_file < 0) {
        // Where nothing can be written no other copy can save either.
        if (errno == EROFS)
            _state = EState::READ_ONLY;
        else
            _failure = "cannot be opened (" + reason(errno) + ")";
        return;
    }
    if (!is_regular(_file)) {
        _failure = "cannot be used (it is not a regular file)";
        return;
    }
    const int error = lock_whole(_file);
    if (error == 0) {
        _state = EState::FIRST;
        _watch = std::make_unique<LockFileWatch>(_path, [this] { KeepHold(); });
    } else if (is_held_elsewhere(error)) {
        _state = EState::HELD_ELSEWHERE;
    } else {
        _failure = "cannot be locked (" + reason(error) + ")";
    }
}

InstanceLock::~InstanceLock()
{
    _watch.reset();
    if (_file >= 0)
        close(_file);
}

void InstanceLock::PublishWindow(unsigned long window)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    if (!IsFirst())
        return;
    _window = window;
    write_window(_file, window);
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

bool InstanceLock::KeepHold()
{
    const std::lock_guard<std::mutex> guard(_mutex);
    return KeepHoldLocked();
}

bool InstanceLock::KeepHoldLocked()
{
    if (!IsFirst())
        return IsReadOnly();
    struct stat held {};
    struct stat named {};
    if (fstat(_file, &held) == 0 && lstat(_path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return true;
    // The file held is no longer (or no longer alone) under the name: what is there now, or a
    // new file, is locked in its place. Closing a descriptor of another file leaves this
    // process's lock on the held one as it is.
    const int file = open_lock_file(_path);
    if (file < 0)
        return false;
    if (!is_regular(file) || lock_whole(file) != 0) {
        close(file);
        return false;
    }
    close(_file);
    _file = file;
    if (_window != 0)
        write_window(_file, _window);
    return true;
}

} // namespace single_instance
