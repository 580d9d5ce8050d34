#include "game.h"
#include "game_controls.h"
#include "startup_steps.h"

#include "game_engine_desc.h"
#include "game_engine_fixture.h"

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

} // namespace
