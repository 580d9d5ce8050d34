#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/GameField/tiles_field.h"
#include "depot_providers.h"
#include "game/test_particle_effects.h"
#include "gui_scene_fixture.h"
#include "report_recorder.h"
#include "stepped_loop.h"
#include "test_particles.h"
#include "test_rgb.h"
#include "xml_text.h"

#include "core/timer.h"

#include <optional>
#include <sstream>

namespace {

constexpr uint32_t grey = 0x404040u;

int level_time_ms = 0;
int LevelTime() { return level_time_ms; }

// Tiles on cells of 40 x 40 from the screen's corner: type 0 the grey floor, 1 red and 2 blue
// puzzle tiles, all white when lit; type 3 is green with neither a lit look nor an end.
class TilesFieldTest : public ovra::test::GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        ovra::core::register_level_clock(&LevelTime);
        level_time_ms = 0;
        const std::pair<const char*, uint32_t> colours[] = {
            {"grey", grey}, {"red", kRed}, {"blue", kBlue}, {"white", kWhite}, {"green", kGreen}};
        std::string script;
        for (const auto& [name, rgb] : colours) {
            sprites->AddSolidTexture(name, 40, 40, 0xFF000000u | rgb);
            script += std::string("<Sprite alias='") + name + "' texture='" + name +
                      "' rect='0, 0, 40, 40' hot_spot='20, 20'/>";
        }
        sprites->LoadScript("tiles.xml", script);
        common_depot_holder.Create(XmlElement("<Common cell_w='40' cell_h='40'/>", "Common"));
        std::string tiles = "<Tiles>";
        for (const char* type_sprite : {"0' default_sprite='grey", "1' default_sprite='red",
                                        "2' default_sprite='blue"})
            tiles += std::string("<Tile type='") + type_sprite +
                     "'><State name='DEFAULT'/><State name='DEAD'/>"
                     "<State name='LIGHTWAVE'><Sprite alias='white'/></State>"
                     "<State name='GLOW'/></Tile>";
        tiles += "<Tile type='3' default_sprite='green'><State name='DEFAULT'/></Tile></Tiles>";
        tiles_depot_holder.Create(XmlElement(tiles, "Tiles"), "Tile");
        CTilesField::ReadSettings(XmlElement(
            "<Common><Lightwave cell_delay='0.1' period_min='1' period_max='1'/>"
            "<PuzzleLeftGlow n_puzzles_left_for_glow='0'/></Common>",
            "Common"));
        _field.SetStatistics(&_statistics);
    }
    void TearDown() override
    {
        _field.Clear();
        DestroyLevelDepot();
        DestroyTilesDepot();
        DestroyCommonDepot();
        ovra::core::register_level_clock(nullptr);
        GuiSceneTest::TearDown();
    }

    // A 3 x 3 level with the puzzles "1 2" (tile types of puzzle 0 and 1) and the cells' tiles.
    void Load(const std::string& cells, const std::string& puzzles = "<Puzzle tile='1'/>"
                                                                     "<Puzzle tile='2'/>")
    {
        const ovra::CXmlNode level =
            XmlElement("<Level><Puzzles>" + puzzles +
                           "</Puzzles><Field width='3' height='3'>" + cells + "</Field></Level>",
                       "Level");
        DestroyLevelDepot();
        ASSERT_NE(CreateLevelDepot(level), nullptr);
        _field.ReadLevelTiles(level, true);
    }

    // The colour shown at the centre of a cell.
    uint32_t Shown(int column, int row)
    {
        DrawFrame([this] { _field.Render(true); });
        return FrameRgb(column * 40 + 20, row * 40 + 20);
    }

    void AdvanceTo(int ms)
    {
        _loop.SetTime(ms);
        _loop.NextFrame();
        _field.Update(0.0f);
    }

    SteppedLoop _loop;
    LevelPlayStatistics _statistics;
    CTilesField _field;
};

TEST_F(TilesFieldTest, BreakingShowsTheLayersBelowAndCountsThem)
{
    Load("<Cell x='1' y='1'><Tile type='0' puzzle_count='2'/></Cell>"
         "<Cell x='2' y='2'><Tile type='0'/></Cell>");
    const int centre = 4;
    EXPECT_EQ(_statistics.n_puzzles, 2u);
    EXPECT_EQ(_statistics.n_puzzle_cells, 1u);
    EXPECT_EQ(_field.GetPuzzleCount(centre), 2);
    EXPECT_EQ(Shown(1, 1), kBlue); // the level's puzzle 1 on top
    EXPECT_EQ(Shown(2, 2), grey); // a cell without a Tile element shows the floor
    EXPECT_EQ(Shown(0, 0), 0u);   // a cell the level does not name has no tile

    EXPECT_TRUE(_field.BreakPuzzle(centre, true));
    EXPECT_EQ(Shown(1, 1), kRed);
    EXPECT_TRUE(_field.BreakPuzzle(centre, true));
    EXPECT_EQ(Shown(1, 1), grey);
    EXPECT_EQ(_statistics.n_puzzles_broke, 2u);
    EXPECT_EQ(_statistics.n_puzzle_cells_broke, 1u);
    EXPECT_TRUE(_statistics.AllPuzzlesBroken());

    // Nothing left to break, and cells outside the field, change nothing.
    for (int cell : {centre, 8, 9, -1})
        EXPECT_FALSE(_field.BreakPuzzle(cell, true)) << "cell " << cell;
    EXPECT_EQ(_statistics.n_puzzles_broke, 2u);
    EXPECT_EQ(_statistics.n_puzzle_cells_broke, 1u);
    EXPECT_FALSE(_field.IsTileCell(9));
    EXPECT_EQ(_field.GetTileState(9), -1);
}

TEST_F(TilesFieldTest, PuzzleCountStopsAtTheLevelsPuzzlesAndIsSavedAsLeft)
{
    Load("<Cell x='0' y='0'><Tile type='0' angle='90'/></Cell>");
    EXPECT_EQ(_field.SetPuzzleCount(0, 5), 2);
    EXPECT_EQ(_field.GetPuzzleCount(0), 2);
    EXPECT_EQ(_statistics.n_puzzles, 2u);
    EXPECT_EQ(_statistics.n_puzzle_cells, 1u);
    EXPECT_EQ(_field.SetPuzzleCount(0, 2), 0);
    EXPECT_EQ(_field.SetPuzzleCount(0, 1), -1);
    EXPECT_EQ(_statistics.n_puzzles, 1u);
    EXPECT_EQ(Shown(0, 0), kRed);

    std::ostringstream out;
    _field.WriteTiles(0, out);
    _field.WriteTiles(4, out);
    EXPECT_EQ(out.str(), "<Tile type=\"0\" angle=\"90\" puzzle_count=\"1\" />\n");
    const auto axis = _field.GetPuzzleCellRect(1);
    EXPECT_EQ(axis.first, ovra::core::point(20, 0));
    EXPECT_EQ(axis.second, ovra::core::point(20, 40));
}

// A level whose puzzle is the floor itself, or a tile that has no picture of its end, must not
// stop the game: the first is left out with a warning, the second still breaks.
TEST_F(TilesFieldTest, BadTilesAreReportedAndPlayGoesOn)
{
    Load("<Cell x='0' y='0'><Tile type='1' puzzle_count='2'/></Cell>"
         "<Cell x='1' y='0'><Tile type='0' puzzle_count='1'/></Cell>",
         "<Puzzle tile='1'/><Puzzle tile='2'/>");
    EXPECT_EQ(_field.GetPuzzleCount(0), 1);
    EXPECT_EQ(_statistics.n_puzzles, 2u); // what the cells really hold
    EXPECT_EQ(Shown(0, 0), kBlue);

    _statistics = LevelPlayStatistics();
    Load("<Cell x='0' y='0'><Tile type='0' puzzle_count='1'/></Cell>", "<Puzzle tile='3'/>");
    EXPECT_EQ(Shown(0, 0), kGreen);
    EXPECT_TRUE(_field.BreakPuzzle(0, true));
    EXPECT_EQ(Shown(0, 0), grey);
    EXPECT_TRUE(_statistics.AllPuzzlesBroken());
}

// Layers of the floor's own type in every cell are left out and told once for the level, with
// how many and where the first is, not once a cell.
TEST_F(TilesFieldTest, LayersLikeTheFloorAreToldOnceForTheLevel)
{
    std::string cells;
    for (int cell = 0; cell < 9; ++cell)
        cells += "<Cell x='" + std::to_string(cell % 3) + "' y='" + std::to_string(cell / 3) +
                 "'><Tile type='1' puzzle_count='2'/></Cell>";
    const ReportRecorder reports;
    Load(cells, "<Puzzle tile='1'/><Puzzle tile='1'/>");
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].text,
              "Game field: 18 puzzle layers look like the floor below them and are left out, "
              "the first in cell (0, 0)");
    EXPECT_EQ(_field.GetPuzzleCount(4), 0);
    EXPECT_EQ(Shown(1, 1), kRed);
}

TEST_F(TilesFieldTest, LightWaveSweepsFromTheTopLeftCorner)
{
    std::string cells;
    for (int i = 0; i < 9; ++i)
        cells += "<Cell x='" + std::to_string(i % 3) + "' y='" + std::to_string(i / 3) +
                 "'><Tile type='" + (i == 1 ? "3" : "0") + "'/></Cell>";
    AdvanceTo(0);
    Load(cells);
    AdvanceTo(999);
    EXPECT_EQ(Shown(0, 0), grey);

    AdvanceTo(1000); // the pause of one second is over
    EXPECT_EQ(_field.GetTileState(0), FOS_LIGHTWAVE);
    EXPECT_EQ(Shown(0, 0), kWhite);
    EXPECT_EQ(Shown(2, 2), grey);
    AdvanceTo(1100);
    EXPECT_EQ(Shown(1, 0), kGreen); // takes part, but has no lit look
    EXPECT_EQ(Shown(0, 1), kWhite);
    AdvanceTo(1399);
    EXPECT_EQ(Shown(2, 2), grey);
    AdvanceTo(1400);
    EXPECT_EQ(Shown(2, 2), kWhite);
    EXPECT_EQ(Shown(0, 0), grey); // lit for one cell delay

    AdvanceTo(1500);
    AdvanceTo(1600);
    AdvanceTo(1601); // every cell is dark again: the wave ends and the next pause starts
    for (int cell = 0; cell < 9; ++cell)
        EXPECT_EQ(_field.GetTileState(cell), FOS_DEFAULT) << "cell " << cell;
    AdvanceTo(2600);
    EXPECT_EQ(Shown(0, 0), grey);
    AdvanceTo(2601);
    EXPECT_EQ(Shown(0, 0), kWhite);

    _field.StopWave();
    EXPECT_EQ(Shown(0, 0), grey);
    AdvanceTo(9000);
    EXPECT_EQ(Shown(0, 0), grey);
}

// The glow plays over the last few cells with puzzle layers: the tiles field's emitters of the
// "spark" (short) and "dot" (long) effects draw white over their cells.
class TilesGlowTest : public TilesFieldTest {
protected:
    void SetUp() override
    {
        TilesFieldTest::SetUp();
        _particles.emplace(ovra::test::kTestParticleEffects);
    }
    void TearDown() override
    {
        _field.Clear();
        _particles.reset();
        TilesFieldTest::TearDown();
    }

    // The glow's settings: at most three cells left, the first playing after one second, then
    // every two seconds; the aliases by the number of layers left.
    static void UseGlow(const std::string& emitters)
    {
        CTilesField::ReadSettings(XmlElement(
            "<Common><Lightwave period_min='100' period_max='100'/>"
            "<PuzzleLeftGlow n_puzzles_left_for_glow='3' glow_period='2' "
            "start_glow_delay='1'><Emitters>" +
                emitters + "</Emitters></PuzzleLeftGlow></Common>",
            "Common"));
    }

    // The level clock (which the glow runs on) and the loop clock both at ms, with an update
    // of the time since the last.
    void At(int ms)
    {
        const float dt = static_cast<float>(ms - level_time_ms) / 1000.0f;
        level_time_ms = ms;
        _loop.SetTime(ms);
        _loop.NextFrame();
        _field.Update(dt);
    }

    std::optional<ovra::test::TestParticles> _particles;
};

TEST_F(TilesGlowTest, GlowsOverTheLastCellsOnceFewAreLeftAndPlaysEachPeriod)
{
    UseGlow("<Emitter alias='spark'/>");
    const char* const one_layer = "'><Tile type='0' puzzle_count='1'/></Cell>";
    Load(std::string("<Cell x='0' y='0") + one_layer + "<Cell x='2' y='0" + one_layer +
         "<Cell x='0' y='2" + one_layer + "<Cell x='2' y='2" + one_layer);
    At(0);
    At(1500);
    for (int cell : {0, 2, 6, 8})
        EXPECT_EQ(_field.GetTileState(cell), FOS_DEFAULT) << "four left: no glow, cell " << cell;

    ASSERT_TRUE(_field.BreakPuzzle(0, false));
    At(2000); // three left: the glow is set up, silent for its first delay
    for (int cell : {2, 6, 8})
        EXPECT_EQ(_field.GetTileState(cell), FOS_GLOW) << "cell " << cell;
    EXPECT_EQ(_field.GetTileState(0), FOS_DEFAULT);
    At(2999);
    EXPECT_EQ(Shown(2, 0), kRed);
    At(3000);
    At(3040); // particles come out a frame of 1/30 s after the start
    for (const auto& [column, row] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{2, 2}})
        EXPECT_EQ(Shown(column, row), kWhite) << column << ", " << row;
    EXPECT_EQ(Shown(0, 0), grey);
    At(3600); // the sparks have burnt out; the next playing comes a period after the last
    EXPECT_EQ(Shown(2, 0), kRed);
    At(4999);
    EXPECT_EQ(Shown(2, 0), kRed);
    At(5000);
    At(5040);
    EXPECT_EQ(Shown(2, 0), kWhite);

    // The last layers gone: no glow, the tiles back to their own look.
    for (int cell : {2, 6, 8})
        ASSERT_TRUE(_field.BreakPuzzle(cell, false));
    At(5100);
    for (int cell : {2, 6, 8})
        EXPECT_EQ(_field.GetTileState(cell), FOS_DEFAULT) << "cell " << cell;
    EXPECT_EQ(Shown(2, 0), grey);
}

TEST_F(TilesGlowTest, ACellWithMoreLayersLeftThanAliasesUsesTheLast)
{
    UseGlow("<Emitter alias='spark'/><Emitter alias='dot'/>");
    Load("<Cell x='0' y='0'><Tile type='0' puzzle_count='1'/></Cell>"
         "<Cell x='2' y='2'><Tile type='0' puzzle_count='3'/></Cell>",
         "<Puzzle tile='1'/><Puzzle tile='2'/><Puzzle tile='1'/>");
    At(0);
    At(1000);
    At(1040);
    EXPECT_EQ(Shown(0, 0), kWhite);
    EXPECT_EQ(Shown(2, 2), kWhite);
    At(1400); // the spark of the one-layer cell is over, the dot stays
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(2, 2), kWhite);
}

} // namespace
