#include "User/profile_serializer.h"
#include "User/profiles.h"
#include "User/profiles_file.h"
#include "User/save_records.h"
#include "User/save_tree.h"

#include "child_process.h"

#include "engine_cells.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include "core/report.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The root of a save tree as the profiles see it: some state of every kind an archive holds.
// A negative level stands for a save this build cannot read.
struct Game {
    int level = 1;
    std::string city = "fresh";
    std::vector<int> trophies;

    template <class Archive>
    void serialize(Archive& ar, unsigned version)
    {
        if (Archive::is_loading::value)
            RefuseNewerVersion<Game>(version);
        ar& BOOST_SERIALIZATION_NVP(level);
        ar& BOOST_SERIALIZATION_NVP(city);
        ar& BOOST_SERIALIZATION_NVP(trophies);
        if (Archive::is_loading::value && level < 0)
            throw std::runtime_error("a save of another build");
    }
    std::string Dump() const
    {
        std::ostringstream dump;
        dump << level << " " << city << " [";
        for (int trophy : trophies)
            dump << trophy << " ";
        dump << "]";
        return dump.str();
    }
};

} // namespace

BOOST_CLASS_VERSION(Game, save_tree_class_version)

namespace {

// A player record as a newer build writes it: the same fields under a later class version.
struct LaterProfile {
    std::string name;
    std::vector<char> data;

    template <class Archive>
    void serialize(Archive& ar, unsigned)
    {
        ar& boost::serialization::make_nvp("name", name);
        ar& boost::serialization::make_nvp("data", data);
    }
};

} // namespace

BOOST_CLASS_VERSION(LaterProfile, 1)

namespace {

using Names = std::vector<std::string>;

// The binary file's records, and the file made anew of records.
std::vector<std::string> records_of(const std::string& file)
{
    std::vector<std::string> records;
    for (std::string_view record : ReadSaveRecords(std::string_view(file).substr(16)).records)
        records.emplace_back(record);
    return records;
}
std::string file_of(const std::vector<std::string>& records)
{
    std::vector<char> image(16);
    std::memcpy(image.data(), "OVRA PROFILES 2\n", 16);
    for (const std::string& record : records)
        AppendSaveRecord(image, record);
    return {image.begin(), image.end()};
}

class Profiles : public ::testing::TestWithParam<unsigned> {
protected:
    // A run of the game: profiles over the folder, attached to a fresh game.
    struct Run {
        Game game;
        CUserProfiles profiles;
        Run(unsigned type, const std::string& path, DataFilter save = nullptr,
            DataFilter load = nullptr)
            : profiles(type, path.c_str(), save, load)
        {
            profiles.SetSerializable(MakeProfileSerializer(type, &game));
        }
        // Each player's game as it loads, by name.
        std::map<std::string, std::string> Dumps()
        {
            std::map<std::string, std::string> dumps;
            Names names;
            profiles.GetUserNames(names);
            for (const std::string& name : names) {
                EXPECT_TRUE(profiles.SetCurUser(name)) << name;
                dumps[name] = game.Dump();
            }
            return dumps;
        }
    };

    std::unique_ptr<Run> Start(DataFilter save = nullptr, DataFilter load = nullptr) const
    {
        return std::make_unique<Run>(GetParam(), Path(), save, load);
    }
    std::string Path(const std::string& suffix = "") const
    {
        return _folder / ("profiles.xml" + suffix);
    }
    // Three players, each with a game of their own; the second played on after the third.
    std::map<std::string, std::string> PlayThree(Run& run) const
    {
        for (const char* name : {"Ann", "Bob", "Cy"})
            EXPECT_TRUE(run.profiles.AddUser(name, true));
        int level = 10;
        for (const char* name : {"Ann", "Bob", "Cy"}) {
            EXPECT_TRUE(run.profiles.SetCurUser(name));
            run.game = {level++, std::string(name) + "'s city", {level, level * 2}};
        }
        EXPECT_TRUE(run.profiles.SetCurUser("Bob"));
        run.game.city = "Bob's second city";
        run.game.trophies.push_back(99);
        EXPECT_TRUE(run.profiles.SaveCurUser());
        return {{"Ann", "10 Ann's city [11 22 ]"},
                {"Bob", "11 Bob's second city [12 24 99 ]"},
                {"Cy", "12 Cy's city [13 26 ]"}};
    }
    // PlayThree in a run of its own that saves once more, so the backup holds every player as
    // played too.
    std::map<std::string, std::string> PlayThreeBackedUp() const
    {
        auto first = Start();
        std::map<std::string, std::string> played = PlayThree(*first);
        EXPECT_TRUE(first->profiles.SaveCurUser());
        return played;
    }
    std::string Read(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // A new file under the name: never written through a second name a kept copy shares.
    void Write(const std::string& path, const std::string& bytes) const
    {
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The file after three players played, the last of them damaged, and no backup; the players
    // that still read.
    std::map<std::string, std::string> DamageTheLastOfThree()
    {
        std::map<std::string, std::string> played;
        {
            auto first = Start();
            played = PlayThree(*first);
        }
        std::filesystem::remove(Path(".bak"));
        std::string damaged = Read(Path());
        const size_t cy = damaged.rfind("city");
        EXPECT_NE(cy, std::string::npos);
        damaged[cy + 2] = GetParam() == 1 ? '<' : '?';
        Write(Path(), damaged);
        played.erase("Cy");
        return played;
    }

    // The file with its second player written as a newer build writes players, a later class
    // version.
    std::string with_later_player(const std::string& whole) const
    {
        if (GetParam() == 1) {
            std::string later = whole;
            const std::string first =
                "<UserProfile class_id=\"0\" tracking_level=\"0\" version=\"0\">";
            const size_t at = later.find(first);
            EXPECT_NE(at, std::string::npos);
            later.replace(at, first.size(),
                          "<UserProfile class_id=\"0\" tracking_level=\"0\" version=\"1\">");
            return later;
        }
        std::vector<std::string> records = records_of(whole);
        EXPECT_EQ(records.at(2).at(0), 'P');
        ProfilesImage read = ReadBinaryProfiles({whole.begin(), whole.end()});
        const CUserProfiles::Profile& player = read.profiles.at(1);
        std::ostringstream record(std::ios::binary);
        record.put('P');
        {
            boost::archive::binary_oarchive archive(record, boost::archive::no_header);
            archive << LaterProfile{player.name, player.data};
        }
        records[2] = record.str();
        return file_of(records);
    }

    scoped_temp_folder _folder;
    recording_log _log;
    scoped_cell<ovra::ILog> _log_cell{&_log};
};

TEST_P(Profiles, ThreePlayersComeBackAfterARestart)
{
    std::map<std::string, std::string> played;
    {
        auto first = Start();
        played = PlayThree(*first);
    }
    auto restarted = Start();
    EXPECT_EQ(restarted->profiles.GetCurUserName(), "Bob");
    EXPECT_EQ(restarted->Dumps(), played);
}

TEST_P(Profiles, PlainAndObfuscatedFilesLoadWithEitherFlag)
{
    for (DataFilter save : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
        for (DataFilter load : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
            SCOPED_TRACE(testing::Message() << (save != nullptr) << (load != nullptr));
            std::filesystem::remove(Path());
            std::filesystem::remove(Path(".bak"));
            std::map<std::string, std::string> played;
            {
                auto writer = Start(save, nullptr);
                played = PlayThree(*writer);
            }
            EXPECT_EQ(Start(nullptr, load)->Dumps(), played);
        }
    }
}

TEST_P(Profiles, AFileCutTo100BytesIsKeptAsideAndTheBackupLoads)
{
    std::map<std::string, std::string> played;
    {
        auto first = Start();
        played = PlayThree(*first);
        // One more save, so the backup holds every player as played.
        ASSERT_TRUE(first->profiles.SaveCurUser());
    }
    const std::string whole = Read(Path());
    Write(Path(), whole.substr(0, 100));
    auto restarted = Start();
    EXPECT_EQ(restarted->Dumps(), played);
    EXPECT_EQ(Read(Path(".damaged")), whole.substr(0, 100));
    EXPECT_TRUE(_log.HasWarning("Save file: " + Path() + " loaded from its backup " +
                                Path(".bak") + "."));
}

TEST_P(Profiles, OneDamagedPlayerCostsOnlyThatPlayer)
{
    // In the XML layout the players after a damaged one go with it, so the last one is hit.
    const std::map<std::string, std::string> played = DamageTheLastOfThree();
    const std::string damaged = Read(Path());
    auto restarted = Start();
    EXPECT_EQ(restarted->Dumps(), played);
    EXPECT_EQ(Read(Path(".damaged")), damaged);
}

// The file as the first binary layout had it: its own mark, and no end record.
std::string as_earlier_layout(std::string file)
{
    EXPECT_EQ(file.substr(0, 16), "OVRA PROFILES 2\n");
    file.replace(14, 1, "1");
    return file.erase(file.rfind("REC\x1e"));
}

// Where a writer could have stopped between two whole parts of the file: after the file's mark
// and after each record in the binary layout; before each player and before the archive's
// closing element in the XML layout.
std::vector<size_t> part_ends(const std::string& file, unsigned archive_type)
{
    std::vector<size_t> ends;
    if (archive_type == 1) {
        for (size_t at = file.find("\n<UserProfile"); at != std::string::npos;
             at = file.find("\n<UserProfile", at + 1))
            ends.push_back(at);
        ends.push_back(file.rfind("</boost_serialization>"));
        return ends;
    }
    constexpr size_t mark = 16, record_head = 12;
    for (size_t at = mark; at < file.size();) {
        ends.push_back(at);
        uint32_t length = 0;
        std::memcpy(&length, file.data() + at + 4, sizeof length);
        at += record_head + length;
    }
    return ends;
}

// A file cut where one part ends and the next begins reads as damaged: it is kept aside and the
// backup brings back every player it lacks.
TEST_P(Profiles, AFileCutBetweenItsPartsIsDamagedAndTheBackupLoads)
{
    const std::map<std::string, std::string> played = PlayThreeBackedUp();
    const std::string whole = Read(Path());
    const std::string backup = Read(Path(".bak"));
    const std::vector<size_t> cuts = part_ends(whole, GetParam());
    ASSERT_GE(cuts.size(), 4u);
    for (size_t cut : cuts) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << whole.size());
        for (const char* old : {"", ".bak", ".damaged"})
            std::filesystem::remove(Path(old));
        Write(Path(), whole.substr(0, cut));
        Write(Path(".bak"), backup);
        auto restarted = Start();
        EXPECT_EQ(restarted->profiles.GetLoaded(), CSaveFile::ELoaded::BACKUP);
        EXPECT_EQ(Read(Path(".damaged")), whole.substr(0, cut));
        EXPECT_EQ(restarted->Dumps(), played);
    }
}

// A record of a kind this build writes, repeated or out of place as a disk repeats or moves a
// block, is damage, never a newer build's: the file is kept aside and the backup fills in.
TEST_P(Profiles, AKnownRecordRepeatedOrOutOfPlaceIsDamageAndTheBackupFillsIn)
{
    if (GetParam() != 0)
        GTEST_SKIP() << "records are the binary layout's";
    const std::map<std::string, std::string> played = PlayThreeBackedUp();
    const std::string backup = Read(Path(".bak"));
    const std::vector<std::string> records = records_of(Read(Path()));
    ASSERT_EQ(records.size(), 5u) << "head, three players, end";
    const auto with = [&](std::initializer_list<size_t> order) {
        std::vector<std::string> chosen;
        for (size_t index : order)
            chosen.push_back(records[index]);
        return file_of(chosen);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"the head twice", with({0, 0, 1, 2, 3, 4})},
        {"the head after a player", with({1, 0, 2, 3, 4})},
        {"a player twice", with({0, 1, 2, 2, 3, 4})},
        {"the end before a player", with({0, 1, 2, 4, 3})},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        for (const char* old : {"", ".bak", ".damaged"})
            std::filesystem::remove(Path(old));
        Write(Path(), file);
        Write(Path(".bak"), backup);
        auto restarted = Start();
        EXPECT_EQ(restarted->profiles.GetLoaded(), CSaveFile::ELoaded::BACKUP);
        EXPECT_FALSE(restarted->profiles.TakeNewerFileQuestion());
        EXPECT_EQ(Read(Path(".damaged")), file);
        EXPECT_EQ(restarted->Dumps(), played);
    }
}

// A file of the first binary layout, which has no end record, still loads whole: the players a
// build before the end record wrote are all there, and the next save writes the file anew.
TEST_P(Profiles, AFileWithoutAnEndRecordFromAnEarlierBuildLoadsWhole)
{
    if (GetParam() != 0)
        GTEST_SKIP() << "the XML layout always had its closing element";
    std::map<std::string, std::string> played;
    {
        auto first = Start();
        played = PlayThree(*first);
    }
    Write(Path(), as_earlier_layout(Read(Path())));
    std::filesystem::remove(Path(".bak"));
    auto restarted = Start();
    EXPECT_EQ(restarted->profiles.GetLoaded(), CSaveFile::ELoaded::FILE);
    EXPECT_EQ(restarted->profiles.GetCurUserName(), "Bob");
    EXPECT_EQ(restarted->Dumps(), played);
    EXPECT_EQ(Read(Path()).substr(0, 16), "OVRA PROFILES 2\n");
}

// A file of the first layout cut between two players reads as whole; its backup tells that
// players are missing, and they are offered back. Nothing is saved until the player has chosen,
// and the choice then holds.
TEST_P(Profiles, AnEarlierLayoutFileWithFewerPlayersThanItsBackupOffersThemBack)
{
    if (GetParam() != 0)
        GTEST_SKIP() << "the XML layout always had its closing element";
    const std::map<std::string, std::string> played = PlayThreeBackedUp();
    const std::string backup = as_earlier_layout(Read(Path(".bak")));
    const std::string whole = as_earlier_layout(Read(Path()));
    const std::vector<size_t> records = part_ends(whole, 0);
    ASSERT_EQ(records.size(), 4u) << "head and three players";
    const std::string cut = whole.substr(0, records[3]); // before Cy
    for (const bool bring_back : {true, false}) {
        SCOPED_TRACE(bring_back ? "brought back" : "left out");
        Write(Path(), cut);
        Write(Path(".bak"), backup);
        {
            auto run = Start();
            EXPECT_EQ(run->profiles.GetLoaded(), CSaveFile::ELoaded::FILE);
            EXPECT_EQ(run->profiles.TakeMissingPlayersQuestion(), Names{"Cy"});
            EXPECT_FALSE(run->profiles.SaveCurUser());
            EXPECT_EQ(Read(Path()), cut);
            EXPECT_EQ(Read(Path(".bak")), backup);
            EXPECT_TRUE(run->profiles.SettleMissingPlayers(bring_back));
            // The one step of that save is the rename of the file: the backup, which alone
            // held Cy before it, is the same after it.
            EXPECT_EQ(Read(Path(".bak")), backup);
        }
        auto next = Start();
        EXPECT_TRUE(next->profiles.TakeMissingPlayersQuestion().empty());
        std::map<std::string, std::string> expected = played;
        if (!bring_back)
            expected.erase("Cy");
        EXPECT_EQ(next->Dumps(), expected);
    }
}

// The current player's record does not read and there is no backup: every other player loads,
// one of them is current, and they are written to a new file at once, which the next start
// reads whole.
TEST_P(Profiles, ADamagedCurrentPlayerWithoutBackupLeavesTheOthersCurrentAndSaved)
{
    std::map<std::string, std::string> played;
    {
        auto first = Start();
        played = PlayThree(*first);
        ASSERT_EQ(first->profiles.GetCurUserName(), "Bob");
    }
    std::filesystem::remove(Path(".bak"));
    std::string damaged = Read(Path());
    const size_t bob = damaged.find("second city");
    ASSERT_NE(bob, std::string::npos);
    damaged[bob + 2] = GetParam() == 1 ? '<' : '?';
    Write(Path(), damaged);
    // In the XML layout the players after a damaged one go with it.
    played.erase("Bob");
    if (GetParam() == 1)
        played.erase("Cy");
    {
        auto restarted = Start();
        EXPECT_EQ(restarted->profiles.GetLoaded(), CSaveFile::ELoaded::PART);
        EXPECT_EQ(restarted->profiles.GetCurUserName(), "Ann");
        EXPECT_EQ(restarted->profiles.GetSaveFile().GetKeptAside(),
                  std::vector<std::string>{Path(".damaged")});
        EXPECT_EQ(Read(Path(".damaged")), damaged);
    }
    auto next = Start();
    EXPECT_EQ(next->profiles.GetLoaded(), CSaveFile::ELoaded::FILE);
    EXPECT_EQ(next->profiles.GetCurUserName(), "Ann");
    EXPECT_EQ(next->Dumps(), played);
}

// The players that read from a damaged file with no backup are rewritten at once; when that
// write fails (a full disk, a kill) the damaged file is still where the next start reads it,
// and that start brings back every player that reads.
TEST_P(Profiles, APartlyReadFileWhoseRewriteFailsKeepsEveryReadablePlayer)
{
    const std::map<std::string, std::string> played = DamageTheLastOfThree();
    const std::string damaged = Read(Path());
    {
        CUserProfiles failing(GetParam(), Path().c_str(), nullptr, nullptr, 16);
        EXPECT_EQ(failing.GetLoaded(), CSaveFile::ELoaded::PART);
        EXPECT_EQ(failing.GetSaveFile().GetSaveFailure(), "cut short");
    }
    EXPECT_EQ(Read(Path()), damaged);
    auto next = Start();
    EXPECT_EQ(next->profiles.GetLoaded(), CSaveFile::ELoaded::PART);
    EXPECT_EQ(next->Dumps(), played);
    EXPECT_EQ(Read(Path(".damaged")), damaged);
    EXPECT_FALSE(std::filesystem::exists(Path(".damaged.2"))) << "one file, kept once";
}

// An earlier build moved a damaged file aside before its rewrite, which could then fail: a start
// that finds only that copy reads what it can from it and says so, or, when nothing in it reads,
// names it; either way it is no first start.
TEST_P(Profiles, AStartWithOnlyACopyKeptAsideIsNoFirstStart)
{
    const std::map<std::string, std::string> played = DamageTheLastOfThree();
    const std::string damaged = Read(Path());
    std::filesystem::rename(Path(), Path(".damaged"));
    {
        auto restarted = Start();
        EXPECT_EQ(restarted->profiles.GetLoaded(), CSaveFile::ELoaded::KEPT_COPY);
        EXPECT_EQ(restarted->profiles.TakeNotice(),
                  (SaveNotice{SaveNotice::FROM_COPY, Path(".damaged"), {}}));
        EXPECT_EQ(restarted->Dumps(), played);
    }
    EXPECT_EQ(Start()->profiles.GetLoaded(), CSaveFile::ELoaded::FILE);
    EXPECT_EQ(Read(Path(".damaged")), damaged);

    std::filesystem::remove(Path());
    std::filesystem::remove(Path(".bak"));
    Write(Path(".damaged"), "nothing of a player");
    auto unread = Start();
    EXPECT_EQ(unread->profiles.GetLoaded(), CSaveFile::ELoaded::NONE);
    EXPECT_EQ(unread->profiles.GetUserCount(), 0u);
    EXPECT_EQ(unread->profiles.TakeNotice(),
              (SaveNotice{SaveNotice::ALL_LOST, Path(".damaged"), {}}));
}

// A file a newer build wrote (a later layout, a record of a kind this build does not know, an
// archive of a later version) is left exactly as it is, its backup too; the player is asked
// whether to quit or play on, and nothing is saved.
TEST_P(Profiles, ANewerBuildsFileIsKeptUntouched)
{
    {
        auto first = Start();
        PlayThree(*first);
        ASSERT_TRUE(first->profiles.SaveCurUser());
    }
    const std::string whole = Read(Path());
    const std::string backup = Read(Path(".bak"));
    std::vector<std::pair<const char*, std::string>> newer;
    if (GetParam() == 0) {
        std::string later = whole;
        later[14] = '3';
        newer.emplace_back("a later layout", later);
        std::vector<char> unknown(whole.begin(), whole.begin() + 16);
        bool changed = false;
        const SaveRecords records = ReadSaveRecords(std::string_view(whole).substr(16));
        for (std::string_view record : records.records) {
            std::string payload(record);
            if (payload[0] == 'P' && !changed) {
                payload[0] = 'Q';
                changed = true;
            }
            AppendSaveRecord(unknown, payload);
        }
        newer.emplace_back("a record of an unknown kind",
                           std::string(unknown.begin(), unknown.end()));
        newer.emplace_back("a player of a later version", with_later_player(whole));
    } else {
        std::string later = whole;
        const size_t version = later.find("version=\"", later.find("<boost_serialization"));
        ASSERT_NE(version, std::string::npos);
        later.replace(version, later.find('"', version + 9) + 1 - version, "version=\"999\"");
        newer.emplace_back("an archive of a later version", later);
        newer.emplace_back("a player of a later version", with_later_player(whole));
    }
    for (const auto& [what, file] : newer) {
        SCOPED_TRACE(what);
        Write(Path(), file);
        {
            auto run = Start();
            EXPECT_EQ(run->profiles.GetLoaded(), CSaveFile::ELoaded::NEWER);
            EXPECT_TRUE(run->profiles.TakeNewerFileQuestion());
            EXPECT_TRUE(run->profiles.NewerFileHasWholeBackup());
            EXPECT_FALSE(run->profiles.TakeNotice());
            EXPECT_EQ(run->profiles.GetUserCount(), 0u);
            EXPECT_FALSE(run->profiles.AddUser("Dee", true));
            EXPECT_TRUE(run->profiles.SetCurUser("Dee"));
            EXPECT_FALSE(run->profiles.SaveCurUser());
        }
        EXPECT_EQ(Read(Path()), file);
        EXPECT_EQ(Read(Path(".bak")), backup);
        EXPECT_FALSE(std::filesystem::exists(Path(".damaged")));
    }
}

// A newer build's file beside a whole backup of this build: the player may go back to the
// backup, which then loads as the file, the newer file kept aside as it is. With the backup a
// newer build's too, nothing is offered and neither file changes.
TEST_P(Profiles, ANewerBuildsFileOffersAWholeBackupOfThisBuild)
{
    const std::map<std::string, std::string> played = PlayThreeBackedUp();
    const std::string newer = with_later_player(Read(Path()));
    const std::string backup = Read(Path(".bak"));
    Write(Path(), newer);
    {
        auto run = Start();
        ASSERT_TRUE(run->profiles.NewerFileHasWholeBackup());
        EXPECT_EQ(run->profiles.GetSaveFile().GetNewerKeptPath(), Path(".newer"));
        EXPECT_TRUE(run->profiles.LoadBackupOverNewerFile());
        EXPECT_EQ(run->profiles.GetCurUserName(), "Bob");
        EXPECT_EQ(run->game.Dump(), played.at("Bob"));
        EXPECT_EQ(Read(Path(".newer")), newer);
        EXPECT_EQ(Read(Path(".bak")), backup);
    }
    auto next = Start();
    EXPECT_EQ(next->profiles.GetLoaded(), CSaveFile::ELoaded::FILE);
    EXPECT_EQ(next->Dumps(), played);
    EXPECT_EQ(Read(Path(".newer")), newer);

    Write(Path(), newer);
    Write(Path(".bak"), newer);
    {
        auto run = Start();
        EXPECT_EQ(run->profiles.GetLoaded(), CSaveFile::ELoaded::NEWER);
        EXPECT_FALSE(run->profiles.NewerFileHasWholeBackup());
        EXPECT_FALSE(run->profiles.LoadBackupOverNewerFile());
        EXPECT_FALSE(run->profiles.AddUser("Dee", true));
    }
    EXPECT_EQ(Read(Path()), newer);
    EXPECT_EQ(Read(Path(".bak")), newer);
}

// A players' file that is a symbolic link (to a copy kept in a synced folder) stays a link: the
// saves go where it points, the backup beside that file.
TEST_P(Profiles, AFileUnderALinkIsWrittenWhereTheLinkPoints)
{
    const std::filesystem::path synced = _folder / "synced";
    std::filesystem::create_directory(synced);
    for (const std::filesystem::path& link :
         {synced / "players", std::filesystem::path("synced/players")}) {
        SCOPED_TRACE(link.string());
        std::filesystem::remove(Path());
        for (const char* old : {"", ".bak"})
            std::filesystem::remove(synced / (std::string("players") + old));
        std::filesystem::create_symlink(link, Path());
        std::map<std::string, std::string> played;
        {
            auto first = Start();
            played = PlayThree(*first);
            ASSERT_TRUE(first->profiles.SaveCurUser());
        }
        EXPECT_TRUE(std::filesystem::is_symlink(Path()));
        EXPECT_FALSE(std::filesystem::exists(Path(".bak")));
        EXPECT_EQ(Read(Path()), Read(synced / "players"));
        EXPECT_TRUE(std::filesystem::exists(synced / "players.bak"));
        EXPECT_EQ(Start()->Dumps(), played);
    }
}

TEST_P(Profiles, ASaveCutShortLosesNoPlayer)
{
    auto first = Start();
    const std::map<std::string, std::string> played = PlayThree(*first);
    first->profiles.GetSaveFile().InterruptWritesAfter(Read(Path()).size() / 2);
    first->game.level = 1000;
    EXPECT_FALSE(first->profiles.SaveCurUser());
    EXPECT_EQ(Start()->Dumps(), played);
}

TEST_P(Profiles, APlayerWhoseGameDoesNotLoadKeepsItsSave)
{
    {
        auto first = Start();
        ASSERT_TRUE(first->profiles.AddUser("Ann", true));
        ASSERT_TRUE(first->profiles.SetCurUser("Ann"));
        first->game = {-7, "from a newer build", {}};
        ASSERT_TRUE(first->profiles.SaveCurUser());
    }
    const std::string saved = Read(Path());
    auto restarted = Start();
    restarted->game.city = "played before";
    EXPECT_FALSE(restarted->profiles.LoadCurUser());
    EXPECT_EQ(restarted->game.Dump(), Game{}.Dump());
    EXPECT_TRUE(_log.Has(1, "CUserProfiles: profile load failure - a save of another build"));
    restarted->game.level = 3;
    EXPECT_FALSE(restarted->profiles.SaveCurUser());
    EXPECT_EQ(Read(Path()), saved);
}

TEST_P(Profiles, PlayersAreAddedDeletedAndSwitchedByName)
{
    auto run = Start();
    EXPECT_EQ(run->profiles.GetUserCount(), 0u);
    EXPECT_FALSE(run->profiles.LoadCurUser());
    EXPECT_FALSE(run->profiles.AddUser("", true));
    EXPECT_TRUE(run->profiles.AddUser("Ann", false));
    EXPECT_FALSE(run->profiles.AddUser("Ann", true));
    EXPECT_FALSE(run->profiles.SetCurUser("ann"));
    EXPECT_TRUE(_log.HasWarning("CUserProfiles::SetCurUser failed - no user \"ann\" found"));
    EXPECT_TRUE(run->profiles.AddUser("Bob", true));
    EXPECT_TRUE(run->profiles.SetCurUser("Bob"));
    EXPECT_TRUE(run->profiles.DeleteUser("Bob", true));
    EXPECT_EQ(run->profiles.GetCurUserName(), "");
    EXPECT_FALSE(run->profiles.SaveCurUser());
    EXPECT_EQ(run->profiles.GetUserName(0), "Ann");
    EXPECT_EQ(run->profiles.GetUserName(1), "");
    // Saved while no player was current: the first one is current at the next start.
    EXPECT_EQ(Start()->profiles.GetCurUserName(), "Ann");
}

// A first start leaves an empty file, and the next start takes it as nothing saved yet. Where
// the file cannot be made the start stops, naming it.
TEST_P(Profiles, AFirstStartLeavesAnEmptyFile)
{
    for (int run = 0; run < 2; ++run) {
        auto started = Start();
        EXPECT_EQ(started->profiles.GetUserCount(), 0u);
        EXPECT_FALSE(started->profiles.LoadCurUser());
        ASSERT_TRUE(std::filesystem::exists(Path())) << run;
        EXPECT_EQ(std::filesystem::file_size(Path()), 0u);
    }
    // Nothing was moved aside or backed up.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder.path()), {}), 1);
    EXPECT_EQ(_log.GetCount(2), 0);

    const std::string nowhere = _folder / "no folder/profiles.xml";
    try {
        CUserProfiles profiles(GetParam(), nowhere.c_str(), nullptr, nullptr);
        ADD_FAILURE() << "started without a profiles file";
    } catch (const ovra::core::crush_exception& report) {
        EXPECT_EQ(std::string(report.what()),
                  "CUserProfiles: can not open user profiles file: " + nowhere);
    }
}

TEST_P(Profiles, AnUnknownArchiveTypeStopsTheStart)
{
    CUserProfiles profiles(7, Path().c_str(), nullptr, nullptr);
    Game game;
    EXPECT_THROW(profiles.SetSerializable(MakeProfileSerializer(7, &game)),
                 ovra::core::crush_exception);
}

INSTANTIATE_TEST_SUITE_P(ArchiveTypes, Profiles, ::testing::Values(0u, 1u),
                         [](const auto& info) { return info.param == 0 ? "Binary" : "Xml"; });

// A player's saved game whose city name claims 2^40 bytes, in a file whose records are whole:
// the game is refused before anything is reserved for it, and the player goes on with a fresh
// game, all within 64 MB.
TEST(ProfilesHostile, AGameWithAHugeLengthIsRefusedWithLittleMemory)
{
    scoped_temp_folder folder;
    recording_log log;
    scoped_cell<ovra::ILog> log_cell{&log};
    const std::string path = folder / "profiles.xml";
    Game game{1, "x", {}};
    std::ostringstream saved(std::ios::binary);
    ASSERT_TRUE(MakeProfileSerializer(0, &game)->Save(saved));
    std::string data = saved.str();
    const std::string length_of_x("\x01\0\0\0\0\0\0\0x", 9);
    const size_t at = data.find(length_of_x);
    ASSERT_NE(at, std::string::npos);
    const uint64_t huge = uint64_t(1) << 40;
    std::memcpy(data.data() + at, &huge, sizeof huge);
    const std::vector<char> image =
        WriteBinaryProfiles("Eve", {{"Eve", std::vector<char>(data.begin(), data.end())}});
    std::ofstream(path, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));

    const int result = run_with_memory_headroom(64 << 20, [&] {
        CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
        Game loaded;
        profiles.SetSerializable(MakeProfileSerializer(0, &loaded));
        loaded.city = "played before";
        if (profiles.GetCurUserName() != "Eve" || profiles.LoadCurUser())
            return 10;
        return loaded.Dump() == Game{}.Dump() ? 0 : 20;
    });
    EXPECT_EQ(result, 0) << "10: the game loaded; 20: not the fresh game; other: out of memory";
}

// A player saving over and over in a child process that is killed with no warning.
TEST(ProfilesKilled, EveryPlayerSurvivesAKillInTheMiddleOfSaving)
{
    scoped_temp_folder folder;
    recording_log log;
    scoped_cell<ovra::ILog> log_cell{&log};
    const std::string path = folder / "profiles.xml";
    Game game;
    {
        CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
        profiles.SetSerializable(MakeProfileSerializer(0, &game));
        for (const char* name : {"Ann", "Bob", "Cy"})
            ASSERT_TRUE(profiles.AddUser(name, true));
    }
    // The child tells through the pipe when its first save is done: on a busy machine it may
    // not get that far in any fixed time, and a kill before it would test nothing.
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(saved[0]);
        CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
        profiles.SetSerializable(MakeProfileSerializer(0, &game));
        profiles.SetCurUser("Bob");
        for (int round = 1;; ++round) {
            game.level = round;
            game.trophies.assign(static_cast<size_t>(round % 5000), round);
            profiles.SaveCurUser();
            if (round == 1 && (write(saved[1], "s", 1) != 1 || close(saved[1]) != 0))
                _exit(1);
        }
    }
    ASSERT_GT(child, 0);
    close(saved[1]);
    // Let it save a while, then kill it wherever it is.
    char first_save = 0;
    const bool saved_once = read(saved[0], &first_save, 1) == 1;
    close(saved[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(saved_once);
    ASSERT_TRUE(WIFSIGNALED(status));

    CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
    profiles.SetSerializable(MakeProfileSerializer(0, &game));
    Names names;
    profiles.GetUserNames(names);
    EXPECT_EQ(names, (Names{"Ann", "Bob", "Cy"}));
    ASSERT_TRUE(profiles.SetCurUser("Bob"));
    EXPECT_GT(game.level, 0);
    EXPECT_EQ(game.trophies.size(), static_cast<size_t>(game.level % 5000));
}

} // namespace
