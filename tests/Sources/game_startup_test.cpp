#include "game.h"
#include "game_controls.h"
#include "startup_steps.h"

#include "User/profiles.h"

#include "child_process.h"
#include "engine_cells.h"
#include "game_engine_desc.h"
#include "game_engine_fixture.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include "core/accessors.h"
#include "engine/controls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

TEST(StartupSteps, LoadTheParticleFilesInEighths)
{
    const struct Case {
        unsigned files;
        std::vector<unsigned> bounds;
    } cases[] = {
        {13, {1, 3, 4, 6, 8, 9, 11, 13}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned> bounds;
        for (int step = 0; step < 8; ++step)
            bounds.push_back(ParticleFilesLoadedAfter(step, c.files));
        EXPECT_EQ(bounds, c.bounds) << c.files << " files";
    }
}

// The steps run in the engine over the game's data, as the splash scene runs them.
class GameStartup : public GameEngineFixture {
protected:
    std::string RunAllSteps()
    {
        StartEngine(MakeGameEngineDesc());
        // As the program does before the steps: the game's dialogs use its own controls.
        RegisterGameControls(*ovra::engine::controls.get());
        {
            CGame game;
            game.InitStep(-1);
            for (int step = 0; step < game.GetStepCount(); ++step)
                game.InitStep(step);
            game.InitStep(game.GetStepCount());
            game.FreeDepots();
        }
        ovra::ShutdownEngine();
        return Read(SavePath("log.html")).value_or("");
    }
    // Where each step's line stands in the log; npos for a missing one.
    static std::vector<size_t> StepLines(const std::string& log)
    {
        std::vector<size_t> at;
        for (int step = 0; step < startup_step_count; ++step)
            at.push_back(log.find("Init step " + std::to_string(step) + " "));
        return at;
    }
};

TEST_F(GameStartup, RunsEveryStepOnceInOrderAndReportsEachOne)
{
    const std::string log = RunAllSteps();
    const std::vector<size_t> lines = StepLines(log);
    for (int step = 0; step < startup_step_count; ++step) {
        ASSERT_NE(lines[step], std::string::npos) << step;
        if (step > 0) {
            EXPECT_GT(lines[step], lines[step - 1]) << step;
        }
        EXPECT_EQ(log.find("Init step " + std::to_string(step) + " ", lines[step] + 1),
                  std::string::npos)
            << step;
        EXPECT_EQ(log.find("Init step " + std::to_string(step) + " failed"), std::string::npos);
    }
    EXPECT_NE(log.find("Init step 8 done"), std::string::npos);
    EXPECT_NE(log.find("Game initialized in"), std::string::npos);
    EXPECT_EQ(log.find("Init step 21"), std::string::npos);
}

// Broken data: the step names itself and the file, and is never reported done.
TEST_F(GameStartup, AStepOnBrokenDataNamesItselfAndTheFile)
{
    WriteData("Settings/Scenes/Game/game_settings.xml", "<Settings/>");
    std::filesystem::remove("Settings/particles.xml");
    const std::string log = RunAllSteps();
    EXPECT_NE(log.find("Init step 8 failed: Settings/Scenes/Game/game_settings.xml has no "
                       "element GameSettings"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Init step 8 done"), std::string::npos);
    EXPECT_NE(log.find("Init step 0 failed: no Settings/particles.xml"), std::string::npos);
    EXPECT_EQ(log.find("Init step 0 done"), std::string::npos);
}

// A disk already full when the game starts is told at the start, as a failed save is, naming the
// folder and the system's reason, rather than at the first save of play; the players still load.
TEST(StartupOnAFullDisk, IsToldAsASaveFailure)
{
    scoped_temp_folder folder;
    const std::string disk = folder / "disk";
    std::filesystem::create_directory(disk);
    recording_log log;
    scoped_cell<ovra::ILog> log_cell{&log};
    const int result = run_on_disk_of_its_own(disk, [&] {
        const std::string path = disk + "/profiles.xml";
        if (!CUserProfiles(0, path.c_str(), nullptr, nullptr).AddUser("Eve", true))
            return 1;
        fill_disk(disk);
        CUserProfiles profiles(0, path.c_str(), nullptr, nullptr);
        if (profiles.GetCurUserName() != "Eve")
            return 2;
        const std::optional<SaveNotice> notice = profiles.TakeNotice();
        const SaveNotice told{SaveNotice::SAVE_FAILED, disk,
                              "no room on the disk (No space left on device)"};
        return notice == told ? 0 : 3;
    });
    if (result == no_disk_of_its_own)
        GTEST_SKIP() << "no disk of the test's own can be made here";
    EXPECT_EQ(result, 0) << "1: the player was not saved, 2: not loaded, 3: not told";
}

} // namespace
