#include "child_process.h"
#include "engine_cells.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include "os/replacing_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using ovra::os::CReplacingFile;
using ovra::os::replace_file;

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, to see that no temporary file stays behind.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplacingFile : public ::testing::Test {
protected:
    ReplacingFile() { std::ofstream(_target, std::ios::binary) << "old content"; }

    scoped_temp_folder _folder;
    std::string _target = _folder / "save.dat";
    recording_log _log;
    scoped_cell<ovra::ILog> _log_cell{&_log};
};

TEST_F(ReplacingFile, TargetKeepsItsOldContentUntilTheCommit)
{
    CReplacingFile file(_target.c_str());
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write("content", 7));
    EXPECT_EQ(read_all(_target), "old content");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(read_all(_target), "new content");
    EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"save.dat"});
    EXPECT_FALSE(file.Commit()); // once only
}

TEST_F(ReplacingFile, AbandonedOrRefusedContentLeavesTheOldFileAndNoTemporary)
{
    {
        CReplacingFile file(_target.c_str());
        file.Write("never committed", 15);
    }
    {
        CReplacingFile file(_target.c_str());
        file.Write("short", 5);
        file.Fail();
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(read_all(_target), "old content");
    EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"save.dat"});
}

TEST_F(ReplacingFile, BackupHoldsTheReplacedContent)
{
    const std::string backup = CReplacingFile::BackupName(_target);
    ASSERT_TRUE(replace_file(_target.c_str(), "second", 6, true));
    EXPECT_EQ(read_all(backup), "old content");
    ASSERT_TRUE(replace_file(_target.c_str(), "third", 5, true));
    EXPECT_EQ(read_all(_target), "third");
    EXPECT_EQ(read_all(backup), "second");
    EXPECT_EQ(names_in(_folder.path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));

    // Without an old file there is nothing to back up, and the new file simply appears.
    const std::string fresh = _folder / "fresh.dat";
    ASSERT_TRUE(replace_file(fresh.c_str(), "", 0, true));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(CReplacingFile::BackupName(fresh)));
}

TEST_F(ReplacingFile, FileThatCannotBeMadeIsALoggedFailure)
{
    for (const char* path : {"", "/nonexistent-folder/x/save.dat"}) {
        _log.lines.clear();
        CReplacingFile file(path);
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_FALSE(file.Write("x", 1)) << path;
        EXPECT_FALSE(file.Commit()) << path;
        ASSERT_EQ(_log.GetCount(2), 1) << path;
        EXPECT_NE(_log.lines[0].text.find(std::string("fail write file ") + path), std::string::npos)
            << _log.lines[0].text;
    }
}

// The disk fills while the content is written: the write or the commit fails, the old file stays
// whole and no temporary file is left.
TEST_F(ReplacingFile, WriteFailingPartWayKeepsTheOldFile)
{
    const std::string big(256 * 1024, 'n');
    const int result = run_with_file_size_limit(16 * 1024, [&] {
        const bool written = replace_file(_target.c_str(), big.data(), big.size());
        return written ? 1 : _log.GetCount(2) > 0 ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: reported success, 2: failure not logged";
    EXPECT_EQ(read_all(_target), "old content");
    EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"save.dat"});
}

// A disk with no room left fails a replacement at its first step, before any content: so a
// check that a save could begin learns of it at the start, with the system's reason. The old
// file stays and no temporary is left. A size limit counts as no room.
TEST_F(ReplacingFile, NoRoomOnTheDiskFailsTheFirstStep)
{
    const auto first_step_fails = [](const std::string& path, const char* reason) {
        CReplacingFile file(path.c_str());
        if (file.IsOpen())
            return 1;
        return file.GetFailure() == std::string("no room on the disk (") + reason + ")" ? 0 : 2;
    };
    EXPECT_EQ(
        run_with_file_size_limit(0, [&] { return first_step_fails(_target, "File too large"); }),
        0)
        << "1: opened, 2: another reason";
    EXPECT_EQ(names_in(_folder.path()), std::vector<std::string>{"save.dat"});

    const std::string disk = _folder / "disk";
    fs::create_directory(disk);
    const int full = run_on_disk_of_its_own(disk, [&] {
        std::ofstream(disk + "/save.dat") << "old content";
        fill_disk(disk);
        const int result = first_step_fails(disk + "/save.dat", "No space left on device");
        const std::vector<std::string> expected{"fill", "save.dat"};
        if (result != 0)
            return result;
        return names_in(disk) == expected && read_all(disk + "/save.dat") == "old content" ? 0 : 3;
    });
    if (full == no_disk_of_its_own)
        GTEST_SKIP() << "no disk of the test's own can be made here";
    EXPECT_EQ(full, 0) << "1: opened, 2: another reason, 3: a file left or the old one changed";
}

// A program killed at any moment of a save leaves the whole old or the whole new file.
TEST_F(ReplacingFile, KillDuringWritesNeverLeavesAPartFile)
{
    const std::string first(200 * 1024, 'a'), second(300 * 1024, 'b');
    ASSERT_TRUE(replace_file(_target.c_str(), first.data(), first.size()));
    std::mt19937 random(46);
    for (int round = 0; round < 25; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (;;) {
                replace_file(_target.c_str(), second.data(), second.size());
                replace_file(_target.c_str(), first.data(), first.size());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        const std::string seen = read_all(_target);
        ASSERT_TRUE(seen == first || seen == second) << "round " << round << ": " << seen.size()
                                                     << " bytes";
    }
}

// A writer killed before its commit leaves its temporary file and the backup's next name; the
// next start, holding the folder, removes exactly those and nothing that merely looks alike.
TEST_F(ReplacingFile, TemporariesOfKilledWritersAreRemovedAtTheNextStart)
{
    ASSERT_TRUE(replace_file(_target.c_str(), "saved", 5));
    const int killed = run_in_child([&] {
        CReplacingFile file(_target.c_str(), true);
        file.Write("never committed", 15);
        raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(killed, -1);
    std::ofstream(_target + ".bak.new") << "a backup's next name";
    const std::vector<std::string> kept{"notes.tmp", "save.dat", "save.dat.bak", "save.dat.tmp12",
                                        "save.dat.tmpa-1"};
    for (const std::string& name : kept)
        if (!fs::exists(_folder / name))
            std::ofstream(_folder / name) << "not a temporary";
    ASSERT_EQ(names_in(_folder.path()).size(), kept.size() + 2);

    EXPECT_EQ(ovra::os::remove_stale_temporaries(_folder.path()), 2);
    EXPECT_EQ(names_in(_folder.path()), kept);
    EXPECT_EQ(read_all(_target), "saved");
}

} // namespace
