#include "User/profile_serializer.h"
#include "User/profiles.h"
#include "User/save_tree.h"

#include "engine_cells.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include "core/report.h"

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

using Names = std::vector<std::string>;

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
    std::string Read(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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
    std::map<std::string, std::string> played;
    {
        auto first = Start();
        played = PlayThree(*first);
    }
    std::filesystem::remove(Path(".bak"));
    std::string damaged = Read(Path());
    const size_t cy = damaged.rfind("city");
    ASSERT_NE(cy, std::string::npos);
    // In the XML layout the players after a damaged one go with it, so the last one is hit.
    damaged[cy + 2] = GetParam() == 1 ? '<' : '?';
    Write(Path(), damaged);
    played.erase("Cy");
    auto restarted = Start();
    EXPECT_EQ(restarted->Dumps(), played);
    EXPECT_EQ(Read(Path(".damaged")), damaged);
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
    const pid_t child = fork();
    if (child == 0) {
        CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
        profiles.SetSerializable(MakeProfileSerializer(0, &game));
        profiles.SetCurUser("Bob");
        for (int round = 0;; ++round) {
            game.level = round;
            game.trophies.assign(static_cast<size_t>(round % 5000), round);
            profiles.SaveCurUser();
        }
    }
    ASSERT_GT(child, 0);
    // Let it save a while, then kill it wherever it is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(path + ".bak") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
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
