#include "single_instance/single_instance.h"

#include "file_as_read.h"
#include "lock_file_watch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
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

// The window a lock file's text names: decimal digits, and after them only what a write cut
// short or an editor may leave (white space, NUL bytes, which some file systems leave in a small
// file written but not flushed before a power cut). No digits name no window (0); nullopt for
// any other text, which is not one the program wrote.
std::optional<unsigned long> window_in_lock_text(const char* text, size_t size)
{
    unsigned long window = 0;
    size_t at = 0;
    for (; at < size && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const unsigned long digit = static_cast<unsigned long>(text[at] - '0');
        if (window > (std::numeric_limits<unsigned long>::max() - digit) / 10)
            return std::nullopt;
        window = window * 10 + digit;
    }
    for (; at < size; ++at) {
        if (text[at] != '\0' && !std::isspace(static_cast<unsigned char>(text[at])))
            return std::nullopt;
    }
    return window;
}

// The window the open lock file names; nullopt where its text is not one the program wrote.
std::optional<unsigned long> window_in_lock_file(int file)
{
    char text[32] = {};
    const ssize_t size = pread(file, text, sizeof text, 0);
    if (size < 0 || size == static_cast<ssize_t>(sizeof text))
        return std::nullopt;
    return window_in_lock_text(text, static_cast<size_t>(size));
}

// Why the open regular file, though it takes the lock, is someone else's and must never be
// written: a second name (a folder copied with `cp -al`, a file of the player's linked there) or
// content of its own. Empty for a lock file the program itself could have left.
std::string foreign_lock_file(int file, const struct stat& status)
{
    if (status.st_nlink > 1)
        return "a hard link, a file with another name too";
    if (!window_in_lock_file(file))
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
    int file = -1;        // open unless the name could not be opened
    int open_error = 0;   // errno of the open that failed
    bool regular = false; // a lock on a device or a pipe would bind nothing
    std::string foreign;  // why the locked file is never written (foreign_lock_file)
    int lock_error = 0;   // errno of the lock that failed; 0 once taken

    bool Taken() const { return regular && lock_error == 0; }
    bool HeldElsewhere() const { return regular && is_held_elsewhere(lock_error); }
    // Why the lock could not be taken, in the words GetFailure gives; empty when it was taken
    // or another copy holds it.
    std::string Failure() const
    {
        if (file < 0)
            return "cannot be opened (" + reason(open_error) + ")";
        if (!regular)
            return "cannot be used (it is not a regular file)";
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
    struct stat status {};
    attempt.regular = fstat(attempt.file, &status) == 0 && S_ISREG(status.st_mode);
    if (!attempt.regular)
        return attempt;
    // A record lock changes no byte: a file that is not the program's own is locked all the
    // same, so that a later start finds the folder held, and is only never written.
    attempt.foreign = foreign_lock_file(attempt.file, status);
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
    _file_foreign = attempt.foreign;
    if (attempt.Taken()) {
        _state = EState::FIRST;
        _foreign = _file_foreign;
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
    if (_state == EState::FIRST && _file_foreign.empty())
        write_window(_file, window);
}

unsigned long InstanceLock::ReadPublishedWindow() const
{
    // A file that is not the program's own names no window, whatever digits it holds.
    if (!IsHeldElsewhere() || !_file_foreign.empty())
        return 0;
    return window_in_lock_file(_file).value_or(0);
}

void InstanceLock::KeepAsRead(const std::string& file)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    if (_state == EState::READ_ONLY)
        _files_as_read.push_back(FileAsRead::Now(file));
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

bool InstanceLock::WasWrittenSinceRead() const
{
    const std::lock_guard<std::mutex> guard(_mutex);
    return _written_since_read;
}

InstanceLock::EFolderSight InstanceLock::SeeFolder() const
{
    struct stat folder {};
    if (stat(_folder.c_str(), &folder) != 0)
        return EFolderSight::OUT_OF_SIGHT;
    return folder.st_dev == _folder_device && folder.st_ino == _folder_inode
               ? EFolderSight::CLAIMED
               : EFolderSight::REPLACED;
}

bool InstanceLock::KeepHoldLocked()
{
    const bool may_hold = _state == EState::FIRST || _state == EState::READ_ONLY;
    if (!may_hold || _folder_replaced)
        return false;
    // A folder moved away with a copy put in its place (a restore from a backup, a sync tool)
    // holds what this copy did not write, and another copy may have played there since. One
    // that cannot be seen for now (moved aside and back, a network folder dropping out) is not
    // judged: each write there fails and is told on its own, and the next look decides.
    switch (SeeFolder()) {
    case EFolderSight::REPLACED:
        _folder_replaced = true;
        return false;
    case EFolderSight::OUT_OF_SIGHT:
        return true;
    case EFolderSight::CLAIMED:
        break;
    }
    if (_state == EState::READ_ONLY)
        return TakeReadOnlyFolder();
    struct stat held {};
    struct stat named {};
    if (fstat(_file, &held) == 0 && lstat(_path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        // Closing any other descriptor of the file drops the lock, and a file with a second
        // name may be opened under that name: taken again here, unless another copy took it
        // meanwhile.
        if (is_held_elsewhere(lock_whole(_file)))
            return false;
        _foreign = _file_foreign;
        return true;
    }
    // The file held is no longer (or no longer alone) under the name: a file there now, or a
    // new one, is locked in its place. Anything else is not touched, and this copy keeps the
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
        else if (!attempt.regular)
            _foreign = "not a regular file";
        else
            _foreign = "a file that cannot be locked (" + reason(attempt.lock_error) + ")";
        return true;
    }
    close(_file);
    Hold(attempt.file, attempt.foreign);
    return true;
}

void InstanceLock::Hold(int file, const std::string& foreign)
{
    _file = file;
    _file_foreign = foreign;
    _foreign = foreign;
    if (_window != 0 && _file_foreign.empty())
        write_window(_file, _window);
}

// A folder that was read-only at the start, and is the one claimed, is written only once its
// lock is taken: a copy started while this one could not save may hold it by now, or may have
// saved there and ended.
bool InstanceLock::TakeReadOnlyFolder()
{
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
    // Held now, so no copy saves while the files are compared. One changed since this copy
    // read it was saved by a copy that ran meanwhile; writing this copy's older state over it
    // would lose that copy's play. The lock goes at once: it is no use to a copy that never
    // writes, and would only keep another from starting.
    const bool unchanged = std::all_of(_files_as_read.begin(), _files_as_read.end(),
                                       [](const FileAsRead& file) { return file.IsUnchanged(); });
    if (!unchanged) {
        close(attempt.file);
        _written_since_read = true;
        _state = EState::FAILED;
        return false;
    }
    _state = EState::FIRST;
    Hold(attempt.file, attempt.foreign);
    StartWatch();
    return true;
}

} // namespace single_instance
