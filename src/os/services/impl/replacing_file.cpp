#include "os/replacing_file.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::os {
namespace {

void warn(const std::string& path, const char* step)
{
    const char* reason = std::strerror(errno);
    if (kernel::log.IsValid())
        kernel::log->Warning("File system: fail write file %s to disk - %s (%s).", path.c_str(),
                             step, reason);
}

std::string folder_of(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A new file beside path that no one else uses; the umask applies to its mode.
int create_temporary(const std::string& path, std::string& name)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(stamp + attempt);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
        warn(_path, "empty file name");
        return;
    }
    const int fd = create_temporary(_path, _temporary);
    if (fd < 0) {
        warn(_path, "can't make a temporary file");
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old_file {};
    if (stat(_path.c_str(), &old_file) == 0)
        fchmod(fd, old_file.st_mode & 07777);
    _stream = fdopen(fd, "wb");
    if (!_stream) {
        warn(_path, "can't open a temporary file");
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
    warn(_path, "write failed");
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
        warn(_path, "folder sync failed");
    return true;
}

// The old file gets a second name rather than a copy: no window leaves the target missing, and
// the backup name is itself replaced in one step.
void CReplacingFile::KeepBackup() const
{
    struct stat old_file {};
    if (stat(_path.c_str(), &old_file) != 0)
        return;
    const std::string backup = BackupName(_path);
    const std::string pending = backup + ".new";
    unlink(pending.c_str());
    if (link(_path.c_str(), pending.c_str()) != 0 ||
        std::rename(pending.c_str(), backup.c_str()) != 0) {
        warn(_path, "can't keep the previous file as backup");
        unlink(pending.c_str());
    }
}

bool CReplacingFile::Finish(const char* step)
{
    warn(_path, step);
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

} // namespace ovra::os
