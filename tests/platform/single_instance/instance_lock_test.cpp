#include "child_process.h"
#include "scoped_temp_folder.h"

#include "single_instance/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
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

// Anything but a lock file put at the name under the running copy is left as it is: the copy
// keeps the lock it holds and saves on, says what is there, and a second start still does not
// play. A hard link's file keeps its content.
TEST(InstanceLock, AForeignNameAtTheLockIsLeftAloneAndTheHoldKept)
{
    struct Case {
        const char* name;
        void (*plant)(const HeldFolder&);
        const char* foreign;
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
         "a symbolic link"},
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
         "a directory"},
        {"a hard link",
         [](const HeldFolder& held) {
             std::ofstream(held.folder + "/notes.txt") << "kept\n";
             fs::create_hard_link(held.folder + "/notes.txt", held.home / "notes.link");
             fs::rename(held.home / "notes.link", held.lock_path);
         },
         "a hard link, a file with another name too"},
        {"a file of the player's",
         [](const HeldFolder& held) {
             std::ofstream(held.home / "mine") << "kept\n";
             fs::rename(held.home / "mine", held.lock_path);
         },
         "a file with content of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldFolder held;
        ASSERT_TRUE(held.lock->IsFirst());
        c.plant(held);
        EXPECT_TRUE(held.lock->KeepHold());
        EXPECT_EQ(held.lock->GetForeignName(), c.foreign);
        EXPECT_FALSE(held.lock->IsFolderReplaced());
        EXPECT_EQ(second_start(held.lock_path), failed);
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

// A later start never writes into a file at the lock's name that is not a lock file.
TEST(InstanceLock, AStartRefusesAFileThatIsNoLockFile)
{
    scoped_temp_folder folder;
    std::ofstream(folder / "notes.txt") << "kept\n";
    fs::create_hard_link(folder / "notes.txt", folder / "linked.lock");
    std::ofstream(folder / "mine.lock") << "kept\n";
    for (const char* name : {"linked.lock", "mine.lock"}) {
        SCOPED_TRACE(name);
        single_instance::InstanceLock lock(folder / name);
        EXPECT_FALSE(lock.IsFirst());
        EXPECT_FALSE(lock.IsHeldElsewhere());
        EXPECT_NE(lock.GetFailure().find("cannot be used (it is"), std::string::npos)
            << lock.GetFailure();
        lock.PublishWindow(4194310);
        EXPECT_EQ(read_file(folder / name), "kept\n");
    }
    EXPECT_EQ(read_file(folder / "notes.txt"), "kept\n");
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

// A folder read-only at the start takes no lock; once it takes writes, the lock is taken before
// the first save, and where another copy took it first this copy saves nothing.
TEST(InstanceLock, AReadOnlyFolderMadeWritableIsLockedBeforeItsFirstSave)
{
    for (const bool another_copy_first : {false, true}) {
        SCOPED_TRACE(another_copy_first ? "another copy took the lock" : "no other copy");
        scoped_temp_folder folder;
        const std::string lock_path = folder / "game.lock";
        const int result = run_on_disk_of_its_own(folder.path(), [&] {
            // The disk of its own, made read-only and writable again, as a remount does.
            if (mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) !=
                0)
                return int{no_disk_of_its_own};
            single_instance::InstanceLock lock(lock_path);
            if (!lock.IsReadOnly() || !lock.KeepHold())
                return 10;
            lock.PublishWindow(77);
            if (mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT, nullptr) != 0)
                return int{no_disk_of_its_own};
            if (another_copy_first) {
                // The other copy still runs while this one comes to save.
                int ready[2];
                if (pipe(ready) != 0)
                    return 11;
                const pid_t other = fork();
                if (other == 0) {
                    single_instance::InstanceLock taken(lock_path);
                    char byte = taken.IsFirst() ? 1 : 0;
                    (void)!write(ready[1], &byte, 1);
                    pause();
                    _exit(0);
                }
                char byte = 0;
                (void)!read(ready[0], &byte, 1);
                const bool held = lock.KeepHold();
                kill(other, SIGKILL);
                waitpid(other, nullptr, 0);
                return byte == 1 && !held && !lock.KeepHold() ? 0 : 12;
            }
            if (!lock.KeepHold() || !lock.IsFirst() || read_lock_file(lock_path) != "77")
                return 13;
            return second_start(lock_path) == held_elsewhere ? 0 : 14;
        });
        if (result == no_disk_of_its_own)
            GTEST_SKIP() << "this system lets the test mount no disk of its own";
        EXPECT_EQ(result, 0);
    }
}

} // namespace
