#pragma once

#include <string>

struct SDL_Window;

namespace single_instance {

// The lock that lets one copy of a program run at a time; see README.md.
class InstanceLock {
public:
    // Tries to take the lock on the file at `path`, made when missing. When the lock file cannot
    // be made at all, the copy counts as the first: a folder that cannot be written must not keep
    // the program from starting.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy is the first.
    bool IsFirst() const { return _first; }
    // The first copy names its window for later starts.
    void PublishWindow(unsigned long window);
    // For a later start: the window the first copy named, 0 when none.
    unsigned long ReadPublishedWindow() const;

    const std::string& GetPath() const { return _path; }

private:
    std::string _path;
    int _file = -1;
    bool _first = true;
};

// The X11 window of an SDL window, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// Brings the window to the front and asks for the input focus for it. False without a display.
bool RaiseX11Window(unsigned long window);

} // namespace single_instance
