#include "User/save_file.h"
#include "User/save_notices.h"

#include "engine_cells.h"
#include "kernel/store.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ELoaded = CSaveFile::ELoaded;
using ERead = CSaveFile::ERead;

// A save of this test is "save:" and its content; "save:partly" reads only in part, "save:newer"
// is a newer build's.
bool looks_plain(const std::vector<char>& image)
{
    return std::string(image.begin(), image.end()).rfind("save:", 0) == 0;
}

constexpr size_t max_bytes = 64;

class SaveFile : public ::testing::Test {
protected:
    CSaveFile Make(DataFilter save_filter = nullptr, DataFilter load_filter = nullptr) const
    {
        return CSaveFile(_folder / "profiles.xml", save_filter, load_filter, looks_plain,
                         max_bytes);
    }
    // Loads and gives what was read ("" when nothing).
    std::string Load(CSaveFile& file, ELoaded expected)
    {
        std::string content;
        EXPECT_EQ(file.Load([&](const std::vector<char>& plain) {
            const std::string read(plain.begin() + 5, plain.end());
            content += (content.empty() ? "" : ", ") + read;
            if (read == "newer")
                return ERead::NEWER;
            return read == "partly" ? ERead::PARTLY : ERead::WHOLE;
        }),
                  expected);
        return content;
    }
    static bool Save(CSaveFile& file, const std::string& content)
    {
        const std::string image = "save:" + content;
        return file.Save({image.begin(), image.end()});
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream file(_folder / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // A new file under the name: never written through a second name a kept copy shares.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::remove(_folder / name);
        std::ofstream(_folder / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    scoped_temp_folder _folder;
    recording_log _log;
    scoped_cell<ovra::ILog> _log_cell{&_log};
};

TEST_F(SaveFile, KeepsTheLastFileThatLoadedWellAsBackup)
{
    CSaveFile first = Make();
    EXPECT_EQ(Load(first, ELoaded::NOTHING_SAVED), "");
    ASSERT_TRUE(Save(first, "one"));
    EXPECT_EQ(Names(), std::vector<std::string>{"profiles.xml"});
    ASSERT_TRUE(Save(first, "two"));
    EXPECT_EQ(Read("profiles.xml.bak"), "save:one");
    // Each save is one line of the log.
    EXPECT_EQ(std::count_if(_log.lines.begin(), _log.lines.end(),
                            [&](const recording_log::line& line) {
                                return line.kind == 3 &&
                                       line.text == "Save file: " + _folder / "profiles.xml" + " saved.";
                            }),
              2);

    CSaveFile next_run = Make();
    EXPECT_EQ(Load(next_run, ELoaded::FILE), "two");
    ASSERT_TRUE(Save(next_run, "three"));
    EXPECT_EQ(Read("profiles.xml"), "save:three");
    EXPECT_EQ(Read("profiles.xml.bak"), "save:two");
}

TEST_F(SaveFile, ADamagedFileIsKeptAsideAndTheBackupLoads)
{
    Write("profiles.xml", "save:new, cut sh");
    Write("profiles.xml.bak", "save:old");
    CSaveFile file(
        _folder / "profiles.xml", nullptr, nullptr,
        [](const std::vector<char>& image) { return looks_plain(image) && image.back() != 'h'; },
        max_bytes);
    EXPECT_EQ(Load(file, ELoaded::BACKUP), "old");
    EXPECT_EQ(Read("profiles.xml.damaged"), "save:new, cut sh");
    EXPECT_TRUE(_log.HasWarning("Save file: " + _folder / "profiles.xml" +
                                " does not load wholly; it is kept as " +
                                _folder / "profiles.xml.damaged" + "."));
    EXPECT_TRUE(_log.HasWarning("Save file: " + _folder / "profiles.xml" +
                                " loaded from its backup " + _folder / "profiles.xml.bak" + "."));

    // The save that follows leaves the backup that loaded, and never touches what was kept aside.
    ASSERT_TRUE(Save(file, "mended"));
    EXPECT_EQ(Read("profiles.xml.bak"), "save:old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"profiles.xml", "profiles.xml.bak",
                                                 "profiles.xml.damaged"}));
}

TEST_F(SaveFile, WhenNothingLoadsTheGameStartsEmptyAndEveryFileIsKept)
{
    Write("profiles.xml", "garbage");
    Write("profiles.xml.bak", "more garbage");
    Write("profiles.xml.damaged", "from an earlier run");
    CSaveFile file = Make();
    EXPECT_EQ(Load(file, ELoaded::NONE), "");
    EXPECT_EQ(Read("profiles.xml.damaged"), "from an earlier run");
    EXPECT_EQ(Read("profiles.xml.damaged.2"), "garbage");
    EXPECT_EQ(Read("profiles.xml.bak.damaged"), "more garbage");
    EXPECT_TRUE(_log.HasWarning("Save file: neither " + _folder / "profiles.xml" +
                                " nor its backup loads; starting empty."));
}

TEST_F(SaveFile, AFileReadOnlyInPartIsKeptAsideAndCompletedFromTheBackup)
{
    Write("profiles.xml", "save:partly");
    CSaveFile alone = Make();
    EXPECT_EQ(Load(alone, ELoaded::PART), "partly");
    EXPECT_EQ(Read("profiles.xml.damaged"), "save:partly");

    Write("profiles.xml", "save:partly");
    Write("profiles.xml.bak", "save:older");
    CSaveFile file = Make();
    EXPECT_EQ(Load(file, ELoaded::BACKUP), "partly, older");
    EXPECT_EQ(Read("profiles.xml.damaged.2"), "save:partly");
    EXPECT_EQ(Read("profiles.xml.damaged"), "save:partly");
    ASSERT_TRUE(Save(file, "next"));
    EXPECT_EQ(Read("profiles.xml.bak"), "save:older");
}

TEST_F(SaveFile, AnEmptyFileIsNoSaveAndTheBackupLoads)
{
    Write("profiles.xml", "");
    Write("profiles.xml.bak", "save:kept");
    CSaveFile file = Make();
    EXPECT_EQ(Load(file, ELoaded::BACKUP), "kept");
}

TEST_F(SaveFile, AWriteCutShortLeavesTheFileAndItsBackupWhole)
{
    CSaveFile file = Make();
    ASSERT_TRUE(Save(file, "first"));
    ASSERT_TRUE(Save(file, "second"));
    file.InterruptWritesAfter(8);
    EXPECT_FALSE(Save(file, "third, never whole"));
    EXPECT_EQ(Read("profiles.xml"), "save:second");
    EXPECT_EQ(Read("profiles.xml.bak"), "save:first");
    EXPECT_EQ(Names(), (std::vector<std::string>{"profiles.xml", "profiles.xml.bak"}));
}

TEST_F(SaveFile, ObfuscatedAndPlainFilesLoadWhateverTheFlags)
{
    for (DataFilter save_filter : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
        for (DataFilter load_filter : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
            SCOPED_TRACE(testing::Message() << (save_filter != nullptr) << (load_filter != nullptr));
            CSaveFile writer = Make(save_filter);
            ASSERT_TRUE(Save(writer, "players"));
            EXPECT_EQ(Read("profiles.xml") == "save:players", save_filter == nullptr);
            CSaveFile reader = Make(nullptr, load_filter);
            EXPECT_EQ(Load(reader, ELoaded::FILE), "players");
        }
    }
}

// The only copy of what a file holds is never moved away before its replacement is committed: a
// file that read only in part keeps its name while it is kept aside too, so a rewrite that fails
// (or is killed) leaves it where the next start reads it, and that start keeps it only once.
TEST_F(SaveFile, AFileThatDidNotLoadWhollyStaysInPlaceUntilItsReplacementIsCommitted)
{
    Write("profiles.xml", "save:partly");
    CSaveFile file = Make();
    file.InterruptWritesAfter(3);
    EXPECT_EQ(Load(file, ELoaded::PART), "partly");
    EXPECT_FALSE(Save(file, "what read"));
    EXPECT_EQ(Read("profiles.xml"), "save:partly");
    EXPECT_EQ(Read("profiles.xml.damaged"), "save:partly");

    CSaveFile next = Make();
    EXPECT_EQ(Load(next, ELoaded::PART), "partly");
    EXPECT_EQ(next.GetKeptAside(), std::vector<std::string>{_folder / "profiles.xml.damaged"});
    ASSERT_TRUE(Save(next, "what read"));
    EXPECT_EQ(Read("profiles.xml"), "save:what read");
    EXPECT_EQ(Read("profiles.xml.damaged"), "save:partly");
    EXPECT_EQ(Names(), (std::vector<std::string>{"profiles.xml", "profiles.xml.damaged"}));
}

// With neither the file nor a backup, a copy kept aside (by this build or an earlier one, which
// moved the file away) is read, the newest first; a start that finds only copies that do not
// read is no first start either, and names the copy.
TEST_F(SaveFile, WithoutFileOrBackupTheCopiesKeptAsideAreRead)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> copies; // oldest first
        ELoaded loaded;
        std::string read;
        std::string named;
    };
    const Case cases[] = {
        {{{"profiles.xml.damaged", "save:partly"}},
         ELoaded::KEPT_COPY,
         "partly",
         "profiles.xml.damaged"},
        {{{"profiles.xml.damaged", "save:old"}, {"profiles.xml.damaged.2", "save:partly"}},
         ELoaded::KEPT_COPY,
         "partly",
         "profiles.xml.damaged.2"},
        {{{"profiles.xml.kept", "save:kept"}, {"profiles.xml.damaged", "garbage"}},
         ELoaded::KEPT_COPY,
         "kept",
         "profiles.xml.kept"},
        {{{"profiles.xml.bak.damaged", "save:from the backup"}},
         ELoaded::KEPT_COPY,
         "from the backup",
         "profiles.xml.bak.damaged"},
        {{{"profiles.xml.damaged", "garbage"}}, ELoaded::NONE, "", "profiles.xml.damaged"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.named);
        std::filesystem::remove_all(_folder.path());
        std::filesystem::create_directories(_folder.path());
        auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& [name, bytes] : test.copies) {
            Write(name, bytes);
            std::filesystem::last_write_time(_folder / name, written += std::chrono::minutes(1));
        }
        CSaveFile file = Make();
        EXPECT_EQ(Load(file, test.loaded), test.read);
        EXPECT_EQ(file.GetKeptAside(), std::vector<std::string>{_folder / test.named});
        // Nothing was moved, copied or left out.
        EXPECT_EQ(Names().size(), test.copies.size());
    }
}

// A file longer than the game can need is refused unread and kept aside under a name that
// says so; the save that replaces it leaves that copy as it was.
TEST_F(SaveFile, AFileBeyondItsBoundIsKeptAsideUnread)
{
    const std::string longest = "save:" + std::string(max_bytes - 5, 'x');
    Write("profiles.xml", longest);
    CSaveFile at_bound = Make();
    EXPECT_EQ(Load(at_bound, ELoaded::FILE), longest.substr(5));

    Write("profiles.xml", longest + "x");
    CSaveFile beyond = Make();
    EXPECT_EQ(Load(beyond, ELoaded::NONE), "");
    EXPECT_EQ(beyond.GetKeptAside(), std::vector<std::string>{_folder / "profiles.xml.too-large"});
    EXPECT_TRUE(_log.HasWarning("Save file: " + _folder / "profiles.xml" +
                                " is longer than the 64 bytes it can need; it is not read."));
    ASSERT_TRUE(Save(beyond, "fresh"));
    EXPECT_EQ(Read("profiles.xml.too-large"), longest + "x");
    EXPECT_EQ(Names(), (std::vector<std::string>{"profiles.xml", "profiles.xml.too-large"}));
}

// A newer build's file is neither kept aside nor backed up nor saved over, and its backup is
// not read in its place.
TEST_F(SaveFile, ANewerBuildsFileIsNeverSavedOver)
{
    Write("profiles.xml", "save:newer");
    Write("profiles.xml.bak", "save:older");
    CSaveFile file = Make();
    EXPECT_EQ(Load(file, ELoaded::NEWER), "newer");
    EXPECT_TRUE(file.IsNewerBuildsFile());
    EXPECT_FALSE(Save(file, "this build's"));
    EXPECT_EQ(Read("profiles.xml"), "save:newer");
    EXPECT_EQ(Read("profiles.xml.bak"), "save:older");
    EXPECT_EQ(Names(), (std::vector<std::string>{"profiles.xml", "profiles.xml.bak"}));
}

// The store of a copy whose folder another copy of the game has taken over.
class TakenFolderStore : public ovra::IStore {
public:
    const char* GetSaveFolder() override { return ""; }
    const char* GetSaveFolder(int) override { return ""; }
    bool HoldsFolder() override { return !taken; }
    bool taken = true;
};

// While another copy holds the folder nothing is written over what it saves, and the refusal
// says why; once the folder is this copy's again, saves go on.
TEST_F(SaveFile, NothingIsSavedWhileAnotherCopyHoldsTheFolder)
{
    TakenFolderStore store;
    const scoped_cell<ovra::IStore> store_cell{&store};
    CSaveFile file = Make();
    Load(file, ELoaded::NOTHING_SAVED);
    Write("profiles.xml", "save:the other copy's");
    EXPECT_FALSE(Save(file, "mine"));
    EXPECT_TRUE(file.IsFolderTaken());
    EXPECT_EQ(Read("profiles.xml"), "save:the other copy's");
    EXPECT_EQ(Names(), std::vector<std::string>{"profiles.xml"});

    CSaveNotices notices;
    EXPECT_EQ(notices.TakeNew(file, ELoaded::FILE),
              (SaveNotice{SaveNotice::FOLDER_TAKEN, _folder.path(), file.GetSaveFailure()}));

    store.taken = false;
    EXPECT_TRUE(Save(file, "mine"));
    EXPECT_FALSE(file.IsFolderTaken());
    EXPECT_EQ(Read("profiles.xml"), "save:mine");
}

// A copy whose saves failed (a read-only folder) and whose folder is then taken over is told
// that as well, once: its saves no longer go on at the next chance.
TEST_F(SaveFile, AFolderTakenOverAfterFailedSavesIsToldToo)
{
    TakenFolderStore store;
    store.taken = false;
    const scoped_cell<ovra::IStore> store_cell{&store};
    CSaveFile file = Make();
    Load(file, ELoaded::NOTHING_SAVED);
    file.InterruptWritesAfter(0);
    CSaveNotices notices;
    const auto told = [&] {
        const std::optional<SaveNotice> notice = notices.TakeNew(file, ELoaded::FILE);
        return notice ? std::optional<SaveNotice::EKind>(notice->kind) : std::nullopt;
    };
    EXPECT_FALSE(Save(file, "mine"));
    EXPECT_EQ(told(), SaveNotice::SAVE_FAILED);
    EXPECT_FALSE(Save(file, "mine"));
    EXPECT_EQ(told(), std::nullopt);
    store.taken = true;
    EXPECT_FALSE(Save(file, "mine"));
    EXPECT_EQ(told(), SaveNotice::FOLDER_TAKEN);
    EXPECT_FALSE(Save(file, "mine"));
    EXPECT_EQ(told(), std::nullopt);
}

} // namespace
