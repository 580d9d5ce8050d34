/*
 * Writes through a uniquely named temporary beside the target, which is written in full, synced,
 * closed and then renamed over the target; a failing step removes the temporary and logs the
 * system's reason.
 */
#include "safe_file_write.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Always returns false, so a caller can return its result as the write's failure.
bool log_failure(const std::string& path, const char* step, int error)
{
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Error("File write: %s failed for %s (%s).", step, path.c_str(),
                                 std::strerror(error));
    return false;
}

bool write_all(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried; any other error, or a zero count, fails.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileSafely(const std::string& path, const std::string& bytes)
{
    // mkstemp replaces the six X's in place and creates the file, so the temporary lies in the
    // target's own folder.
    std::string temp_path = path + ".XXXXXX";
    const int file = ::mkstemp(temp_path.data());
    if (file < 0)
        return log_failure(path, "creating a temporary file", errno);

    const char* failed_step = nullptr;
    int error = 0;
    if (!write_all(file, bytes))
        failed_step = "writing";
    else if (::fsync(file) != 0)
        failed_step = "flushing";
    // errno is taken before close, which could overwrite it.
    if (failed_step)
        error = errno;
    if (::close(file) != 0 && !failed_step) {
        failed_step = "closing";
        error = errno;
    }
    if (!failed_step && std::rename(temp_path.c_str(), path.c_str()) != 0) {
        failed_step = "renaming";
        error = errno;
    }
    if (!failed_step)
        return true;
    ::unlink(temp_path.c_str());
    return log_failure(path, failed_step, error);
}
