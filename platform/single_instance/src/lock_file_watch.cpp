/*
 * Watches the lock file's folder with inotify on a thread of its own. It calls on_change when an
 * entry under the lock's name is created, deleted or moved, or when another entry in the folder is
 * closed. An eventfd wakes the thread to stop, and the destructor writes it and joins before
 * closing both descriptors. When any setup step fails, no thread runs and no change is ever told.
 */
#include "lock_file_watch.h"

#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace single_instance {

LockFileWatch::LockFileWatch(const std::string& path, std::function<void()> on_change)
    : _on_change(std::move(on_change))
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    _name = slash == std::string::npos ? path : path.substr(slash + 1);
    _events = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    _stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_events < 0 || _stop < 0 ||
        inotify_add_watch(_events, folder.c_str(),
                          IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_CLOSE |
                              IN_ONLYDIR) < 0)
        return;
    _thread = std::thread([this] { Run(); });
}

LockFileWatch::~LockFileWatch()
{
    if (_thread.joinable()) {
        const uint64_t one = 1;
        (void)!write(_stop, &one, sizeof one);
        _thread.join();
    }
    if (_events >= 0)
        close(_events);
    if (_stop >= 0)
        close(_stop);
}

bool LockFileWatch::IsTold(const inotify_event& event) const
{
    if (event.len == 0)
        return false;
    const bool lock_name = _name == event.name;
    // The lock file's own closes are left out: looking at the name opens and closes it.
    if (event.mask & IN_CLOSE)
        return !lock_name;
    return lock_name;
}

void LockFileWatch::Run()
{
    // Aligned so that events can be read in place from the buffer.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd waits[2] = {{_events, POLLIN, 0}, {_stop, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0)
            continue; // interrupted by a signal
        if (waits[1].revents != 0)
            return;
        bool ours = false;
        ssize_t size = 0;
        // The descriptor is non-blocking, so this drains every queued event and stops when none
        // remain; a batch makes one call however many of its events match.
        while ((size = read(_events, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                ours = ours || IsTold(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (ours)
            _on_change();
    }
}

} // namespace single_instance
