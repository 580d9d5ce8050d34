#include "game/chips_field_fixture.h"
#include "game/game_field_fixture.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Every kind of cell: generators, locks, freezes, switched-off cells, tiles with puzzle layers,
// a tile without a ball, and a cell left out.
const std::vector<std::string> every_kind = {
    "1g 1g 2g 1",
    "2f 3pp 4dl 3p",
    "3 3ff 4 3",
    "#t # 2 2l",
};

// The text of a level as the field writes it, whatever chip types a fresh level chose.
std::string AnyChipType(const std::string& text)
{
    return std::regex_replace(text, std::regex("<Ball type=\"[0-9]+\""), "<Ball type=\"?\"");
}

TEST_F(GameFieldTest, ALevelWrittenAndReadBackIsWrittenAlike)
{
    // No chip is re-typed to make moves, so a level in play comes back as it was left.
    UseSettings("<NoMovesAtStart min_moves_count='0'/><LevelStart offset='10, 20'/>");
    LoadText(ChipsLevelText(every_kind, "1 2 3 4",
                            "play_time='90' start_level_emitter_offset='5, -7' "
                            "puzzle_ball_power='2' puzzle_ball_probability='0.25'"));
    std::string first;
    LevelPlayStatistics saved;
    ASSERT_TRUE(Field().SaveLevel(first, saved));
    EXPECT_EQ(saved.n_puzzles, 3u);
    EXPECT_EQ(saved.n_freezes, 3u);
    EXPECT_EQ(saved.n_locks, 2u);

    LoadText(first, &saved);
    std::string second;
    LevelPlayStatistics saved_again;
    ASSERT_TRUE(Field().SaveLevel(second, saved_again));
    EXPECT_EQ(second, first);
    EXPECT_EQ(saved_again.n_puzzles, 3u);

    // The level's own emitter offset is written back, not the sum with the common one.
    const std::string text = AnyChipType(first);
    for (const char* part :
         {"<?xml version=\"1.0\" ?>\n<Level>\n<Settings play_time=\"90\" allow_ball_types=\"4\" "
          "start_level_emitter_offset = \"5 -7\" use_ball_types=\"",
          "\" puzzle_ball_power=\"2\" puzzle_ball_probability=\"0.25\" "
          "puzzle_ball_probability_at_start=\"0\" />\n<Puzzles>\n<Puzzle tile=\"1\" angle=\"0\" />\n"
          "<Puzzle tile=\"1\" angle=\"0\" />\n<Puzzle tile=\"1\" angle=\"0\" />\n</Puzzles>\n"
          "<Field width=\"4\" height=\"4\" pos_x=\"0\" pos_y=\"0\" >\n<Cell x=\"0\" y=\"0\" >\n",
          "<Cell x=\"1\" y=\"1\" >\n<Tile type=\"0\" puzzle_count=\"2\" />\n"
          "<Ball type=\"?\" active=\"1\" /> </Cell>\n",
          "<Cell x=\"2\" y=\"1\" >\n<Tile type=\"0\" />\n"
          "<Ball type=\"?\" active=\"1\" disable=\"1\" lock=\"1\" /> </Cell>\n",
          "<Ball type=\"?\" generator=\"1\" active=\"1\" /> </Cell>\n",
          "<Cell x=\"1\" y=\"2\" >\n<Tile type=\"0\" />\n<Ball type=\"?\" active=\"1\" freeze=\"2\" /> ",
          "<Cell x=\"0\" y=\"3\" >\n<Tile type=\"0\" />\n<Ball /> </Cell>\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
    EXPECT_EQ(text.substr(text.size() - 17), "</Field>\n</Level>");
}

TEST_F(GameFieldTest, WithoutALevelNothingIsWritten)
{
    std::string text = "old";
    LevelPlayStatistics statistics(7);
    EXPECT_FALSE(Field().SaveLevel(text, statistics));
    EXPECT_EQ(text, "");
    EXPECT_EQ(statistics.level_id, -1);
}

TEST_F(GameFieldTest, ADocumentWithoutAFieldIsRefused)
{
    ReportRecorder reports;
    EXPECT_THROW(LoadText("<Level><Settings play_time='10'/></Level>"),
                 ovra::core::crush_exception);
    EXPECT_TRUE(reports.Has(ovra::core::report_crush,
                            "GameField: level file not found or not valid."));
    EXPECT_TRUE(Field().IsFinished());
}

TEST_F(GameFieldTest, AFreshLevelCountsWhatItHoldsAndAResumedOneKeepsItsRecord)
{
    Load(every_kind);
    const LevelPlayStatistics& fresh = Field().GetStatistics();
    EXPECT_EQ(fresh.level_id, 1);
    EXPECT_EQ(fresh.n_puzzles, 3u);
    EXPECT_EQ(fresh.n_puzzle_cells, 2u);
    EXPECT_EQ(fresh.n_freezes, 3u);
    EXPECT_EQ(fresh.n_locks, 2u);
    EXPECT_EQ(fresh.n_locked_chips, 2u);

    LevelPlayStatistics saved(5);
    saved.n_puzzles = 9;
    saved.n_puzzles_broke = 6;
    Load(every_kind, "1 2 3 4", "", &saved);
    EXPECT_EQ(Field().GetStatistics().level_id, 5);
    EXPECT_EQ(Field().GetStatistics().n_puzzles, 9u);
    EXPECT_EQ(Field().GetStatistics().n_puzzles_broke, 6u);
}

// The game's own levels as the build stages them for the archive: each reads into a field with
// puzzles to break, and the empty level has none, so it is complete as soon as it settles.
TEST_F(GameFieldTest, TheShippedLevelsLoad)
{
    const std::filesystem::path stage =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data/stage";
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    for (const char* name : {"level_1.xml", "level_2.xml", "level_3.xml"}) {
        const std::string text = read(stage / "Settings/Scenes/Game/Levels" / name);
        ASSERT_FALSE(text.empty()) << name;
        LoadText(text);
        EXPECT_GT(Field().GetStatistics().n_puzzles, 0u) << name;
        EXPECT_EQ(RunUntilResult(2000), FIELD_RESULT_NONE) << name;
    }
    LoadText(read(stage / "level_empty.xml"));
    EXPECT_EQ(Field().GetStatistics().n_puzzles, 0u);
    EXPECT_EQ(RunUntilResult(2000), FIELD_RESULT_COMPLETE);
}

} // namespace
