#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

struct SDL_Window;

namespace single_instance {

class LockFileWatch;
struct FileAsRead;

// The lock that lets one copy of a program run at a time; see README.md.
class InstanceLock {
public:
    // Tries to take the lock on the file at `path`, made when missing. A lock that cannot be
    // taken for any reason but another copy holding it or a read-only file system fails: no copy
    // may count as the first then, or two could write one folder. A symbolic link at `path` is
    // never followed, and a file there that is not a lock file (a second name, content of its
    // own) is locked but never written into.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The state the lock was found in when it was made; KeepHold may take a read-only one later.
    // True when this copy is the first.
    bool IsFirst() const { return _state == EState::FIRST; }
    // True when another copy holds the lock.
    bool IsHeldElsewhere() const { return _state == EState::HELD_ELSEWHERE; }
    // True when the file system of the lock file takes no writes: no copy can write there, so
    // none needs the lock until it does.
    bool IsReadOnly() const { return _state == EState::READ_ONLY; }
    // Why the lock could not be taken, with the system's reason ("cannot be opened (Is a
    // directory)"); empty when it was taken, another copy holds it or the file system is
    // read-only.
    const std::string& GetFailure() const { return _failure; }
    // The first copy names its window for later starts.
    void PublishWindow(unsigned long window);
    // For a later start: the window the first copy named, 0 when none.
    unsigned long ReadPublishedWindow() const;
    // For a lock found read-only: a file the program reads in the folder now. Once the folder
    // takes writes, its lock is kept only where each such file is still as found (the same
    // file, size and time, or still missing): another copy that saved there meanwhile and ended
    // would otherwise have its play written over, and KeepHold answers false for good
    // (WasWrittenSinceRead). Nothing is kept for a lock in any other state.
    void KeepAsRead(const std::string& file);
    // Before each write into the folder: true while this copy may write there. A lock file
    // removed or replaced by another regular file under it is taken back, made anew or locked
    // where no other copy holds it (a file not the program's own is never written); anything
    // else put at the name (a link, a directory) is left alone while this copy keeps the lock
    // it holds. A read-only folder that takes writes now has its lock taken first. False when
    // another copy holds the lock under the name now, or the folder itself was replaced (moved
    // away, a copy or another file system put in its place): what is there now is not what this
    // copy claimed. A folder that cannot be seen for now is no answer either way: the write
    // there fails on its own, and the next call looks again.
    bool KeepHold();
    // What stands at the lock's name in place of a lock file, for the log ("a directory", "a
    // file with content of its own", which is held but never written); empty while it is a
    // lock file of the program's own.
    std::string GetForeignName() const;
    // The folder of the lock is no longer the one this copy claimed.
    bool IsFolderReplaced() const;
    // A folder read-only at the start had a file this copy read (KeepAsRead) saved by another
    // copy before this one could take the lock.
    bool WasWrittenSinceRead() const;

    const std::string& GetPath() const { return _path; }

private:
    enum class EState { FIRST, HELD_ELSEWHERE, READ_ONLY, FAILED };
    enum class EFolderSight { CLAIMED, REPLACED, OUT_OF_SIGHT };

    bool KeepHoldLocked();
    bool TakeReadOnlyFolder();
    EFolderSight SeeFolder() const;
    // Takes the newly locked file as the one held, and names the window in it where it is the
    // program's own.
    void Hold(int file, const std::string& foreign);
    void StartWatch();

    std::string _path;
    std::string _folder;
    dev_t _folder_device = 0;
    ino_t _folder_inode = 0;
    int _file = -1;
    // Why the open file is not a lock file of the program's own, which is never written.
    std::string _file_foreign;
    EState _state = EState::FAILED;
    std::string _failure;
    std::string _foreign;
    bool _folder_replaced = false;
    std::vector<FileAsRead> _files_as_read;
    bool _written_since_read = false;
    unsigned long _window = 0;
    // The watch and the program's own calls both may take the name back.
    mutable std::mutex _mutex;
    std::unique_ptr<LockFileWatch> _watch;
};

// The X11 window of an SDL window, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// Brings the window to the front and asks for the input focus for it. False without a display
// or when there is no such window.
bool RaiseX11Window(unsigned long window);

} // namespace single_instance
