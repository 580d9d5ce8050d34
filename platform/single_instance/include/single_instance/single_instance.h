#pragma once

#include <memory>
#include <mutex>
#include <string>

struct SDL_Window;

namespace single_instance {

class LockFileWatch;

// The lock that lets one copy of a program run at a time; see README.md.
class InstanceLock {
public:
    // Tries to take the lock on the file at `path`, made when missing. A lock that cannot be
    // taken for any reason but another copy holding it or a read-only file system fails: no copy
    // may count as the first then, or two could write one folder. A symbolic link at `path` is
    // never followed.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy is the first.
    bool IsFirst() const { return _state == EState::FIRST; }
    // True when another copy holds the lock.
    bool IsHeldElsewhere() const { return _state == EState::HELD_ELSEWHERE; }
    // True when the file system of the lock file takes no writes: no copy can write there, so
    // none needs the lock.
    bool IsReadOnly() const { return _state == EState::READ_ONLY; }
    // Why the lock could not be taken, with the system's reason ("cannot be opened (Is a
    // directory)"); empty when it was taken, another copy holds it or the file system is
    // read-only.
    const std::string& GetFailure() const { return _failure; }
    // The first copy names its window for later starts.
    void PublishWindow(unsigned long window);
    // For a later start: the window the first copy named, 0 when none.
    unsigned long ReadPublishedWindow() const;
    // For the first copy: true while the name still leads to the file it holds. A lock file
    // removed or replaced under it is taken back, made anew or locked where no other copy holds
    // it; false when another copy holds what the name leads to now.
    bool KeepHold();

    const std::string& GetPath() const { return _path; }

private:
    enum class EState { FIRST, HELD_ELSEWHERE, READ_ONLY, FAILED };

    bool KeepHoldLocked();

    std::string _path;
    int _file = -1;
    EState _state = EState::FAILED;
    std::string _failure;
    unsigned long _window = 0;
    // The watch and the program's own calls both may take the name back.
    std::mutex _mutex;
    std::unique_ptr<LockFileWatch> _watch;
};

// The X11 window of an SDL window, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// Brings the window to the front and asks for the input focus for it. False without a display
// or when there is no such window.
bool RaiseX11Window(unsigned long window);

} // namespace single_instance
