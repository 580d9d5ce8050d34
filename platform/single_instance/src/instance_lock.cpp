#include "single_instance/single_instance.h"

#include "lock_file_watch.h"

#include <cctype>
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

// What a name that could not be opened as a lock file holds, for the log.
std::string unopenable_name(int error)
{
    if (error == ELOOP)
        return "a symbolic link";
    if (error == EISDIR)
        return "a directory";
    return std::string("a name that cannot be opened (") + std::strerror(error) + ")";
}

// A lock file holds the running copy's window id as decimal text, or nothing yet.
bool holds_lock_text(int file)
{
    char text[32] = {};
    const ssize_t size = pread(file, text, sizeof text, 0);
    if (size < 0 || size == static_cast<ssize_t>(sizeof text))
        return false;
    for (ssize_t at = 0; at < size; ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
    }
    return true;
}

// Why the open file is not one of the program's lock files, empty when it is one. A lock on a
// device or a pipe would bind nothing; a file with a second name or content of its own is
// someone's file, which the window id would be written over.
std::string not_a_lock_file(int file)
{
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return "not a regular file";
    if (status.st_nlink > 1)
        return "a hard link, a file with another name too";
    if (!holds_lock_text(file))
        return "a file with content of its own";
    return {};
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

std::string folder_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

} // namespace

InstanceLock::InstanceLock(const std::string& path) : _path(path), _folder(folder_of(path))
{
    struct stat folder {};
    if (stat(_folder.c_str(), &folder) == 0) {
        _folder_device = folder.st_dev;
        _folder_inode = folder.st_ino;
    }
    _file = open_lock_file(_path);
    if (_file < 0) {
        // Where nothing can be written no other copy can save either.
        if (errno == EROFS)
            _state = EState::READ_ONLY;
        else
            _failure = "cannot be opened (" + reason(errno) + ")";
        return;
    }
    if (const std::string other = not_a_lock_file(_file); !other.empty()) {
        _failure = "cannot be used (it is " + other + ")";
        return;
    }
    const int error = lock_whole(_file);
    if (error == 0) {
        _state = EState::FIRST;
        StartWatch();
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

void InstanceLock::StartWatch()
{
    _watch = std::make_unique<LockFileWatch>(_path, [this] { KeepHold(); });
}

void InstanceLock::PublishWindow(unsigned long window)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    // Kept for a read-only folder too, whose lock may be taken once it takes writes.
    _window = window;
    if (_state == EState::FIRST)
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

std::string InstanceLock::GetForeignName() const
{
    const std::lock_guard<std::mutex> guard(_mutex);
    return _foreign;
}

bool InstanceLock::IsFolderReplaced() const
{
    const std::lock_guard<std::mutex> guard(_mutex);
    return _folder_replaced;
}

bool InstanceLock::FolderIsTheClaimedOne() const
{
    struct stat folder {};
    return stat(_folder.c_str(), &folder) == 0 && folder.st_dev == _folder_device &&
           folder.st_ino == _folder_inode;
}

bool InstanceLock::KeepHoldLocked()
{
    if (_state == EState::READ_ONLY)
        return TakeReadOnlyFolder();
    if (_state != EState::FIRST)
        return false;
    // A folder moved away with a copy put in its place (a restore from a backup, a sync tool)
    // holds what this copy did not write, and another copy may have played there since.
    if (_folder_replaced || !FolderIsTheClaimedOne()) {
        _folder_replaced = true;
        return false;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(_file, &held) == 0 && lstat(_path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        _foreign.clear();
        return true;
    }
    // The file held is no longer (or no longer alone) under the name: a lock file there now, or
    // a new one, is locked in its place. Anything else is not touched, and this copy keeps the
    // lock it has: only another copy's lock means another copy. Closing a descriptor of another
    // file leaves this process's lock on the held one as it is.
    const int file = open_lock_file(_path);
    if (file < 0) {
        _foreign = unopenable_name(errno);
        return true;
    }
    if (const std::string other = not_a_lock_file(file); !other.empty()) {
        close(file);
        _foreign = other;
        return true;
    }
    if (const int error = lock_whole(file); error != 0) {
        close(file);
        if (is_held_elsewhere(error))
            return false;
        _foreign = "a file that cannot be locked (" + reason(error) + ")";
        return true;
    }
    close(_file);
    _file = file;
    _foreign.clear();
    if (_window != 0)
        write_window(_file, _window);
    return true;
}

// A folder that was read-only at the start is written only once its lock is taken: a copy
// started while this one could not save may hold it by now.
bool InstanceLock::TakeReadOnlyFolder()
{
    if (!FolderIsTheClaimedOne()) {
        _folder_replaced = true;
        _state = EState::FAILED;
        return false;
    }
    const int file = open_lock_file(_path);
    if (file < 0) {
        if (errno == EROFS)
            return true; // still read-only: every write fails on its own and is told so
        _failure = "cannot be opened (" + reason(errno) + ")";
        _state = EState::FAILED;
        return false;
    }
    const std::string other = not_a_lock_file(file);
    const int error = other.empty() ? lock_whole(file) : 0;
    if (!other.empty() || error != 0) {
        close(file);
        _failure = !other.empty() ? "cannot be used (it is " + other + ")"
                                  : "cannot be locked (" + reason(error) + ")";
        _state = is_held_elsewhere(error) ? EState::HELD_ELSEWHERE : EState::FAILED;
        return false;
    }
    _file = file;
    _state = EState::FIRST;
    if (_window != 0)
        write_window(_file, _window);
    StartWatch();
    return true;
}

} // namespace single_instance
