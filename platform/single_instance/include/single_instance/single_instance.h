#pragma once

#include <string>

struct SDL_Window;

namespace single_instance {

// The lock that lets one copy of a program run at a time; see README.md.
class InstanceLock {
public:
    // Tries to take the lock on the file at `path`, made when missing. A lock that cannot be
    // taken for any reason but another copy holding it fails: no copy may count as the first
    // then, or two could write one folder. A symbolic link at `path` is never followed.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy is the first.
    bool IsFirst() const { return _first; }
    // True when another copy holds the lock.
    bool IsHeldElsewhere() const { return !_first && _failure.empty(); }
    // Why the lock could not be taken, with the system's reason ("cannot be opened (Is a
    // directory)"); empty when it was taken or another copy holds it.
    const std::string& GetFailure() const { return _failure; }
    // The first copy names its window for later starts.
    void PublishWindow(unsigned long window);
    // For a later start: the window the first copy named, 0 when none.
    unsigned long ReadPublishedWindow() const;

    const std::string& GetPath() const { return _path; }

private:
    std::string _path;
    int _file = -1;
    bool _first = false;
    std::string _failure;
};

// The X11 window of an SDL window, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// Brings the window to the front and asks for the input focus for it. False without a display.
bool RaiseX11Window(unsigned long window);

} // namespace single_instance
