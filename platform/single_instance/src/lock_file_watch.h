#pragma once

#include <functional>
#include <string>
#include <sys/inotify.h>
#include <thread>

namespace single_instance {

// Tells, from a thread of its own, each time a name in a folder is removed, renamed or made
// anew, so that a copy whose lock file was taken away learns it at once rather than at its next
// save, before a later start could take the folder; and each time another file of the folder is
// closed, which drops this process's record lock where that file is the lock file under a second
// name. Without inotify nothing is told.
class LockFileWatch {
public:
    LockFileWatch(const std::string& path, std::function<void()> on_change);
    ~LockFileWatch();
    LockFileWatch(const LockFileWatch&) = delete;
    LockFileWatch& operator=(const LockFileWatch&) = delete;

private:
    // Whether the event is one to tell: a change of the watched name, or a close of another.
    bool IsTold(const inotify_event& event) const;
    void Run();

    std::string _name;
    std::function<void()> _on_change;
    int _events = -1;
    int _stop = -1;
    std::thread _thread;
};

} // namespace single_instance
