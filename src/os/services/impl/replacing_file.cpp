#include "os/replacing_file.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::os {
namespace {

// The step and the system's reason, logged; given back for the writer's own report.
std::string warn_write_failure(const std::string& path, const char* step)
{
    const char* reason = std::strerror(errno);
    if (kernel::log.IsValid())
        kernel::log->Warning("File system: fail write file %s to disk - %s (%s).", path.c_str(),
                             step, reason);
    return std::string(step) + " (" + reason + ")";
}

std::string folder_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The names a writer gives the files it has not committed yet: "<target>.tmp<pid>-<stamp>" for
// the new content, and "<backup>.new" for the backup's next name.
constexpr char temporary_mark[] = ".tmp";
constexpr char pending_mark[] = ".new";

std::string pending_backup_name(const std::string& path)
{
    return CReplacingFile::BackupName(path) + pending_mark;
}

bool is_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

// A new file beside path that no one else uses; the umask applies to its mode.
int create_temporary(const std::string& path, std::string& name)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + temporary_mark + std::to_string(getpid()) + "-" +
               std::to_string(stamp + attempt);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Whether the disk takes one more block: the file gets its first block and gives it back. A
// full disk (or a quota, or a size limit) is so learnt before any content is made, which lets a
// check that a save could begin learn it at the start. A file system that cannot allocate ahead
// says nothing either way. The step that failed, with errno set; null when there is room.
const char* room_failure(int fd)
{
    if (fallocate(fd, 0, 0, 1) != 0)
        return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? "no room on the disk"
                                                                    : nullptr;
    return ftruncate(fd, 0) == 0 ? nullptr : "can't empty a temporary file";
}

// Makes a finished rename last across a power loss; the rename itself has already happened.
bool sync_folder(const std::string& path)
{
    const int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

} // namespace

CReplacingFile::CReplacingFile(const char* path, bool keep_backup)
    : _path(path ? path : ""), _keep_backup(keep_backup)
{
    if (_path.empty()) {
        errno = ENOENT;
        Failed("empty file name");
        return;
    }
    const int fd = create_temporary(_path, _temporary);
    if (fd < 0) {
        Failed("can't make a temporary file");
        return;
    }
    if (const char* step = room_failure(fd)) {
        Failed(step);
        close(fd);
        unlink(_temporary.c_str());
        _temporary.clear();
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old_file {};
    if (stat(_path.c_str(), &old_file) == 0)
        fchmod(fd, old_file.st_mode & 07777);
    _stream = fdopen(fd, "wb");
    if (!_stream) {
        Failed("can't open a temporary file");
        close(fd);
        unlink(_temporary.c_str());
    }
}

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Write(const void* data, size_t size)
{
    if (!_stream || _done)
        return false;
    if (size == 0)
        return true;
    if (std::fwrite(data, 1, size, _stream) == size)
        return true;
    _failed = true;
    Failed("write failed");
    return false;
}

bool CReplacingFile::Commit()
{
    if (!_stream || _done)
        return false;
    _done = true;
    if (_failed || std::ferror(_stream))
        return Finish("write failed");
    if (std::fflush(_stream) != 0)
        return Finish("flush failed");
    if (fsync(fileno(_stream)) != 0)
        return Finish("sync failed");
    const int closed = std::fclose(_stream);
    _stream = nullptr;
    if (closed != 0)
        return Finish("close failed");
    if (_keep_backup)
        KeepBackup();
    if (std::rename(_temporary.c_str(), _path.c_str()) != 0)
        return Finish("rename failed");
    _temporary.clear();
    if (!sync_folder(_path))
        warn_write_failure(_path, "folder sync failed");
    return true;
}

// The old file gets a second name rather than a copy: no window leaves the target missing, and
// the backup name is itself replaced in one step.
void CReplacingFile::KeepBackup() const
{
    struct stat old_file {};
    if (stat(_path.c_str(), &old_file) != 0)
        return;
    const std::string pending = pending_backup_name(_path);
    unlink(pending.c_str());
    if (link(_path.c_str(), pending.c_str()) != 0 ||
        std::rename(pending.c_str(), BackupName(_path).c_str()) != 0) {
        warn_write_failure(_path, "can't keep the previous file as backup");
        unlink(pending.c_str());
    }
}

void CReplacingFile::Failed(const char* step)
{
    const std::string failure = warn_write_failure(_path, step);
    if (_failure.empty())
        _failure = failure;
}

bool CReplacingFile::Finish(const char* step)
{
    Failed(step);
    Discard();
    return false;
}

void CReplacingFile::Discard()
{
    if (_stream) {
        std::fclose(_stream);
        _stream = nullptr;
    }
    if (!_temporary.empty()) {
        unlink(_temporary.c_str());
        _temporary.clear();
    }
    _done = true;
}

bool replace_file(const char* path, const void* data, size_t size, bool keep_backup)
{
    CReplacingFile file(path, keep_backup);
    return file.Write(data, size) && file.Commit();
}

bool is_temporary_name(std::string_view name)
{
    const std::string pending_end = pending_backup_name("");
    if (name.size() > pending_end.size() &&
        name.substr(name.size() - pending_end.size()) == pending_end)
        return true;
    const size_t mark = name.rfind(temporary_mark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const std::string_view numbers = name.substr(mark + sizeof temporary_mark - 1);
    const size_t dash = numbers.find('-');
    return dash != std::string_view::npos && is_digits(numbers.substr(0, dash)) &&
           is_digits(numbers.substr(dash + 1));
}

int remove_stale_temporaries(const std::string& folder, std::string_view of_file)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool of_that_file =
            of_file.empty() || (name.size() > of_file.size() && name.starts_with(of_file) &&
                                name[of_file.size()] == '.');
        if (of_that_file && is_temporary_name(name) && entry.is_regular_file(error) &&
            unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace ovra::os
