#include "child_process.h"
#include "scoped_temp_folder.h"

#include "single_instance/single_instance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lock file's text, read by a process of its own: closing any descriptor of the file in
// this one would drop the lock it holds.
std::string read_lock_file(const std::string& path)
{
    const std::string copy = path + ".read";
    run_in_child([&] {
        std::error_code error;
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error);
        return 0;
    });
    std::string text = read_file(copy);
    fs::remove(copy);
    return text;
}

// What a second copy, a process of its own, finds at the lock: 0 first, 1 held elsewhere,
// 2 read-only, 3 failed.
int second_start(const std::string& path)
{
    return run_in_child([&] {
        const single_instance::InstanceLock lock(path);
        return lock.IsFirst() ? 0 : lock.IsHeldElsewhere() ? 1 : lock.IsReadOnly() ? 2 : 3;
    });
}

constexpr int first = 0, held_elsewhere = 1, read_only = 2, failed = 3;

// Whether a second copy finds the lock held and reads `window` as the one to bring forward.
bool second_start_finds_window(const std::string& path, unsigned long window)
{
    const int found = run_in_child([&] {
        const single_instance::InstanceLock lock(path);
        return lock.IsHeldElsewhere() && lock.ReadPublishedWindow() == window ? 0 : 1;
    });
    return found == 0;
}

// A save folder with the first copy's lock in it.
struct HeldFolder {
    scoped_temp_folder home;
    std::string folder = home / "Game";
    std::string lock_path = folder + "/game.lock";
    std::unique_ptr<single_instance::InstanceLock> lock;

    HeldFolder()
    {
        fs::create_directory(folder);
        lock = std::make_unique<single_instance::InstanceLock>(lock_path);
        lock->PublishWindow(4194310);
    }
};

// Anything but a lock file put at the name under the running copy is never written: the copy
// saves on and says what is there. A regular file there (a hard link, a file of the player's)
// is locked in the held one's place, so a second start finds the folder held; a link or a
// directory cannot be locked, and a second start fails on it. Each keeps its content.
TEST(InstanceLock, AForeignNameAtTheLockIsNeverWrittenAndTheFolderStaysHeld)
{
    struct Case {
        const char* name;
        void (*plant)(const HeldFolder&);
        const char* foreign;
        int second_start;
    };
    // Each is put in place whole, as a move puts it: the copy takes a removed lock file back
    // at once, so a name freed first would hold its new lock file again.
    const Case cases[] = {
        {"a symbolic link",
         [](const HeldFolder& held) {
             std::ofstream(held.home / "target") << "kept\n";
             fs::create_symlink(held.home / "target", held.home / "link");
             fs::rename(held.home / "link", held.lock_path);
         },
         "a symbolic link", failed},
        {"a directory",
         [](const HeldFolder& held) {
             // A directory cannot be moved over a file: the name is freed, and taken before
             // the copy takes it back.
             std::error_code error;
             for (int tries = 0; tries < 1000 && !fs::is_directory(held.lock_path); ++tries) {
                 fs::remove(held.lock_path, error);
                 fs::create_directory(held.lock_path, error);
             }
         },
         "a directory", failed},
        {"a hard link",
         [](const HeldFolder& held) {
             std::ofstream(held.folder + "/notes.txt") << "kept\n";
             fs::create_hard_link(held.folder + "/notes.txt", held.home / "notes.link");
             fs::rename(held.home / "notes.link", held.lock_path);
         },
         "a hard link, a file with another name too", held_elsewhere},
        {"a file of the player's",
         [](const HeldFolder& held) {
             std::ofstream(held.home / "mine") << "kept\n";
             fs::rename(held.home / "mine", held.lock_path);
         },
         "a file with content of its own", held_elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldFolder held;
        ASSERT_TRUE(held.lock->IsFirst());
        c.plant(held);
        EXPECT_TRUE(held.lock->KeepHold());
        EXPECT_EQ(held.lock->GetForeignName(), c.foreign);
        EXPECT_FALSE(held.lock->IsFolderReplaced());
        EXPECT_EQ(second_start(held.lock_path), c.second_start);
        EXPECT_TRUE(held.lock->KeepHold());
        for (const std::string& file : {held.home / "target", held.folder + "/notes.txt"}) {
            if (fs::exists(file)) {
                EXPECT_EQ(read_file(file), "kept\n") << file;
            }
        }
        // Once the name is free again the copy makes its lock file anew there.
        fs::remove(held.lock_path);
        EXPECT_TRUE(held.lock->KeepHold());
        EXPECT_EQ(held.lock->GetForeignName(), "");
        EXPECT_EQ(read_lock_file(held.lock_path), "4194310");
        EXPECT_EQ(second_start(held.lock_path), held_elsewhere);
    }
}

// Only a lock another copy holds stops a start. A file left at the lock's name that the program
// itself could have left (empty, its digits, white space or NUL bytes after or in place of them,
// as a power cut may leave a small file) is its lock file, and names the window; any other file
// is locked as well, so a second start finds the folder held, but never written, and names no
// window to that start, whatever digits it holds.
TEST(InstanceLock, ALockFileLeftAtTheStartIsTakenAndOnlyTheProgramsOwnWritten)
{
    struct Case {
        const char* name;
        std::string content;
        bool second_name;
        const char* foreign; // what GetForeignName says; empty for the program's own file
    };
    const Case cases[] = {
        {"empty", "", false, ""},
        {"digits", "4194310", false, ""},
        {"digits and a newline", "4194310\n", false, ""},
        {"digits and a space", "4194310 ", false, ""},
        {"NUL bytes", std::string(7, '\0'), false, ""},
        {"digits under a second name", "4194310", true,
         "a hard link, a file with another name too"},
        {"a file of the player's", "kept\n", false, "a file with content of its own"},
        {"digits and then letters", "4194310k", false, "a file with content of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scoped_temp_folder folder;
        const std::string lock_path = folder / "game.lock";
        std::ofstream(lock_path, std::ios::binary) << c.content;
        if (c.second_name)
            fs::create_hard_link(lock_path, folder / "other.lock");
        single_instance::InstanceLock lock(lock_path);
        ASSERT_TRUE(lock.IsFirst()) << lock.GetFailure();
        lock.PublishWindow(4194311);
        EXPECT_TRUE(lock.KeepHold());
        EXPECT_EQ(lock.GetForeignName(), c.foreign);
        const bool own = std::string(c.foreign).empty();
        EXPECT_EQ(read_lock_file(lock_path), own ? "4194311" : c.content);
        EXPECT_TRUE(second_start_finds_window(lock_path, own ? 4194311 : 0));
        if (c.second_name) {
            // Read under its other name, as the program may read a file of its folder, which
            // drops this process's lock on the file: the watch takes it again at once.
            EXPECT_EQ(read_file(folder / "other.lock"), c.content);
            int found = first;
            for (int tries = 0; tries < 200 && found != held_elsewhere; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                found = second_start(lock_path);
            }
            EXPECT_EQ(found, held_elsewhere);
            EXPECT_TRUE(lock.KeepHold());
        }
    }
}

// A save folder moved away with a copy put in its place (a restore, a sync tool) is not the
// folder this copy claimed: a second start may play there, and this copy writes nothing into it
// from then on, even once that copy has ended.
TEST(InstanceLock, AFolderReplacedByACopyIsHeldNoMore)
{
    HeldFolder held;
    ASSERT_TRUE(held.lock->KeepHold());
    fs::rename(held.folder, held.folder + ".old");
    fs::copy(held.folder + ".old", held.folder, fs::copy_options::recursive);
    EXPECT_EQ(second_start(held.lock_path), first);
    EXPECT_FALSE(held.lock->KeepHold());
    EXPECT_TRUE(held.lock->IsFolderReplaced());
    EXPECT_FALSE(held.lock->KeepHold());
}

// A save folder out of sight for a moment (moved aside and back, a network folder dropping out)
// is not a replaced one: while it cannot be seen nothing is refused for it, as each write there
// fails on its own, and once it is back this copy holds it as before.
TEST(InstanceLock, AFolderOutOfSightForAMomentIsHeldOnceItIsBack)
{
    HeldFolder held;
    fs::rename(held.folder, held.folder + ".away");
    EXPECT_TRUE(held.lock->KeepHold());
    fs::rename(held.folder + ".away", held.folder);
    EXPECT_TRUE(held.lock->KeepHold());
    EXPECT_FALSE(held.lock->IsFolderReplaced());
    EXPECT_EQ(held.lock->GetForeignName(), "");
    EXPECT_EQ(second_start(held.lock_path), held_elsewhere);
}

// A folder read-only at the start takes no lock; once it takes writes, the lock is taken before
// the first save. Where another copy took it first, or played there meanwhile and ended having
// saved a file this copy read (or made one missing then), this copy saves nothing, lets the lock
// go and leaves what that copy saved; a copy that came and went without a save changes nothing.
TEST(InstanceLock, AReadOnlyFolderMadeWritableIsLockedBeforeItsFirstSave)
{
    enum class EOther { NONE, STILL_RUNS, ENDED_UNSAVED, SAVED_AND_ENDED, MADE_AND_ENDED };
    struct Case {
        const char* name;
        EOther other;
        bool saves;
    };
    const Case cases[] = {
        {"no other copy", EOther::NONE, true},
        {"another copy holds the lock", EOther::STILL_RUNS, false},
        {"another copy ended without a save", EOther::ENDED_UNSAVED, true},
        {"another copy saved a file and ended", EOther::SAVED_AND_ENDED, false},
        {"another copy made a missing file and ended", EOther::MADE_AND_ENDED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scoped_temp_folder folder;
        const std::string lock_path = folder / "game.lock";
        const std::string players = folder / "players";
        const std::string scores = folder / "scores";
        const int result = run_on_disk_of_its_own(folder.path(), [&] {
            std::ofstream(players) << "Alice\nBob\n";
            // The disk of its own, made read-only and writable again, as a remount does.
            if (mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) !=
                0)
                return int{no_disk_of_its_own};
            single_instance::InstanceLock lock(lock_path);
            lock.KeepAsRead(players);
            lock.KeepAsRead(scores);
            if (!lock.IsReadOnly() || !lock.KeepHold())
                return 10;
            lock.PublishWindow(77);
            if (mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT, nullptr) != 0)
                return int{no_disk_of_its_own};
            // The other copy: it holds the lock until it is killed, or plays and ends.
            int ready[2];
            if (c.other != EOther::NONE && pipe(ready) != 0)
                return 11;
            pid_t other = -1;
            if (c.other != EOther::NONE) {
                other = fork();
                if (other == 0) {
                    single_instance::InstanceLock taken(lock_path);
                    if (taken.IsFirst() && c.other == EOther::SAVED_AND_ENDED) {
                        std::ofstream(players + ".new") << "Alice\nBob\nCarol\n";
                        fs::rename(players + ".new", players);
                    }
                    if (taken.IsFirst() && c.other == EOther::MADE_AND_ENDED)
                        std::ofstream(scores) << "Carol 900\n";
                    char byte = taken.IsFirst() ? 1 : 0;
                    (void)!write(ready[1], &byte, 1);
                    if (c.other == EOther::STILL_RUNS)
                        pause();
                    _exit(0);
                }
                char byte = 0;
                (void)!read(ready[0], &byte, 1);
                if (byte != 1)
                    return 12;
                if (c.other != EOther::STILL_RUNS)
                    waitpid(other, nullptr, 0);
            }
            const bool held = lock.KeepHold();
            if (c.other == EOther::STILL_RUNS) {
                kill(other, SIGKILL);
                waitpid(other, nullptr, 0);
            }
            if (held != c.saves || lock.KeepHold() != c.saves || lock.IsFirst() != c.saves)
                return 13;
            const bool written_elsewhere =
                c.other == EOther::SAVED_AND_ENDED || c.other == EOther::MADE_AND_ENDED;
            if (lock.WasWrittenSinceRead() != written_elsewhere)
                return 14;
            if (c.saves)
                return read_lock_file(lock_path) == "77" &&
                               second_start(lock_path) == held_elsewhere
                           ? 0
                           : 15;
            // What the other copy saved is as it left it, and the lock is free for the next.
            if (written_elsewhere && read_file(players).find("Carol") == std::string::npos &&
                read_file(scores).find("Carol") == std::string::npos)
                return 16;
            return second_start(lock_path) == first ? 0 : 17;
        });
        if (result == no_disk_of_its_own)
            GTEST_SKIP() << "this system lets the test mount no disk of its own";
        EXPECT_EQ(result, 0);
    }
}

} // namespace
