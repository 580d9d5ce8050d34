#pragma once

#include <functional>
#include <string>
#include <thread>

namespace single_instance {

// Tells, from a thread of its own, each time a name in a folder is removed, renamed or made
// anew, so that a copy whose lock file was taken away learns it at once rather than at its next
// save, before a later start could take the folder. Without inotify nothing is told.
class LockFileWatch {
public:
    LockFileWatch(const std::string& path, std::function<void()> on_change);
    ~LockFileWatch();
    LockFileWatch(const LockFileWatch&) = delete;
    LockFileWatch& operator=(const LockFileWatch&) = delete;

private:
    void Run();

    std::string _name;
    std::function<void()> _on_change;
    int _events = -1;
    int _stop = -1;
    std::thread _thread;
};

} // namespace single_instance
