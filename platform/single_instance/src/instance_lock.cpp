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

// One try at the lock under the name: the file opened, judged and locked.
struct LockTry {
    int file = -1;       // open unless the name could not be opened
    int open_error = 0;  // errno of the open that failed
    std::string foreign; // why the open file is no lock file; empty for a lock file
    int lock_error = 0;  // errno of the lock that failed; 0 once taken

    bool Taken() const { return file >= 0 && foreign.empty() && lock_error == 0; }
    bool HeldElsewhere() const { return foreign.empty() && is_held_elsewhere(lock_error); }
    // Why the lock could not be taken, in the words GetFailure gives; empty when it was taken
    // or another copy holds it.
    std::string Failure() const
    {
        if (file < 0)
            return "cannot be opened (" + reason(open_error) + ")";
        if (!foreign.empty())
            return "cannot be used (it is " + foreign + ")";
        if (lock_error != 0 && !HeldElsewhere())
            return "cannot be locked (" + reason(lock_error) + ")";
        return {};
    }
};

LockTry try_lock(const std::string& path)
{
    LockTry attempt;
    attempt.file = open_lock_file(path);
    if (attempt.file < 0) {
        attempt.open_error = errno;
        return attempt;
    }
    attempt.foreign = not_a_lock_file(attempt.file);
    if (attempt.foreign.empty())
        attempt.lock_error = lock_whole(attempt.file);
    return attempt;
}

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
    // The file stays open whatever came of it: a later start reads the window named in it.
    const LockTry attempt = try_lock(_path);
    _file = attempt.file;
    if (attempt.Taken()) {
        _state = EState::FIRST;
        StartWatch();
    } else if (attempt.HeldElsewhere()) {
        _state = EState::HELD_ELSEWHERE;
    } else if (attempt.file < 0 && attempt.open_error == EROFS) {
        // Where nothing can be written no other copy can save either.
        _state = EState::READ_ONLY;
    } else {
        _failure = attempt.Failure();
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
    const LockTry attempt = try_lock(_path);
    if (!attempt.Taken()) {
        if (attempt.file >= 0)
            close(attempt.file);
        if (attempt.HeldElsewhere())
            return false;
        if (attempt.file < 0)
            _foreign = unopenable_name(attempt.open_error);
        else if (!attempt.foreign.empty())
            _foreign = attempt.foreign;
        else
            _foreign = "a file that cannot be locked (" + reason(attempt.lock_error) + ")";
        return true;
    }
    close(_file);
    _file = attempt.file;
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
    const LockTry attempt = try_lock(_path);
    if (attempt.file < 0 && attempt.open_error == EROFS)
        return true; // still read-only: every write fails on its own and is told so
    if (!attempt.Taken()) {
        if (attempt.file >= 0)
            close(attempt.file);
        _failure = attempt.Failure();
        _state = attempt.HeldElsewhere() ? EState::HELD_ELSEWHERE : EState::FAILED;
        return false;
    }
    _file = attempt.file;
    _state = EState::FIRST;
    if (_window != 0)
        write_window(_file, _window);
    StartWatch();
    return true;
}

} // namespace single_instance
