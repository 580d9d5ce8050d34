/*
 * Checks the level depot read from a Level element: how its field maps points to cells, cells to
 * columns, rows and positions, and cells to neighbours, what it reads from Settings and Puzzles,
 * and which fields stop the load. SetUp first makes a common depot with 36 by 36 cells, and every
 * level here takes its cell size from that depot rather than from the level text. Chip types are
 * checked against a chips depot that a test creates before the level. Reports raised during a test
 * land in _reports, while fatal loads surface as crush exceptions.
 */
#include "Scenes/Game/Depots/game_data_level.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "xml_text.h"

#include "core/report.h"

#include <gtest/gtest.h>

namespace {

class LevelDepotTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        // The common depot must exist before any Make, since the level's cell width, 36 in the
        // settings test, comes from it.
        MakeCommonDepot("cell_w='36' cell_h='36'");
    }

    static CLevelDepot& Make(const std::string& inside)
    {
        // Wraps the given children in a Level root and parses the text as that element.
        return *CreateLevelDepot(XmlElement("<Level>" + inside + "</Level>", "Level"));
    }
    static CLevelDepot& Make3x3()
    {
        // Nine cells of 36 starting at (100, 50) cover x in [100, 208) and y in [50, 158).
        return Make("<Field width='3' height='3' pos_x='100' pos_y='50'/>");
    }

    // Gathers the reports raised while a test runs, so a warning can be looked up by kind and
    // text.
    ReportRecorder _reports;
};

TEST_F(LevelDepotTest, PointsToCellsOnAHalfOpenField)
{
    // Cells are numbered row by row: (136, 86) lies 36 right and 36 below the origin, so it is
    // column 1, row 1, cell 1*3+1 = 4. The values 208.0 and 158.0 are the open right and bottom
    // edges and give -1.
    const CLevelDepot& level = Make3x3();
    const struct {
        float x;
        float y;
        int cell;
    } cases[] = {
        {100.0f, 50.0f, 0}, {171.9f, 50.0f, 1}, {208.0f, 50.0f, -1}, {99.9f, 60.0f, -1},
        {207.9f, 157.9f, 8}, {150.0f, 158.0f, -1}, {150.0f, 49.9f, -1}, {136.0f, 86.0f, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level.GetCellAt(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
}

TEST_F(LevelDepotTest, CellsToPositionsAndBack)
{
    const CLevelDepot& level = Make3x3();
    // GetCellIndex takes the column first, so (3, 0) is past the last column, and (2, 2) is 2*3+2
    // = 8.
    EXPECT_EQ(level._cell_count, 9);
    EXPECT_EQ(level.GetCellIndex(3, 0), -1);
    EXPECT_EQ(level.GetCellIndex(-1, 0), -1);
    EXPECT_EQ(level.GetCellIndex(0, 3), -1);
    EXPECT_EQ(level.GetCellIndex(2, 2), 8);
    int column = 77;
    int row = 77;
    // A cell out of range gives false and leaves column and row as they were, which the 77s show.
    EXPECT_FALSE(level.GetCellColRow(9, column, row));
    EXPECT_FALSE(level.GetCellColRow(-1, column, row));
    EXPECT_EQ(column, 77);
    // Cell 5 is 5 % 3 = 2 columns in and 5 / 3 = 1 row down.
    EXPECT_TRUE(level.GetCellColRow(5, column, row));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(2, 1));
    // Off the field the pair is (0, 0), the same as cell 0's position.
    EXPECT_EQ(level.GetCellPos(9), std::make_pair(0, 0));
    EXPECT_EQ(level.GetCellPos(-1), std::make_pair(0, 0));
    EXPECT_EQ(level.GetCellPos(7), std::make_pair(1, 2));
    // Cell 4's origin is (100 + 36, 50 + 36) = (136, 86), and the center adds half a cell, 18, on
    // each axis.
    EXPECT_EQ(level.GetCellCenter(4), ovra::core::point(154.0f, 104.0f));
    EXPECT_EQ(level.GetCellCenter(9), ovra::core::point());
    float x = -1.0f;
    float y = -1.0f;
    // On failure the outputs stay untouched, as with GetCellColRow.
    EXPECT_FALSE(level.GetCellCenterXY(-1, x, y));
    EXPECT_EQ(x, -1.0f);
    // Cell 5 is column 2, row 1, so its origin is (100 + 72, 50 + 36).
    EXPECT_EQ(level.GetCellOrigin(5), ovra::core::point(172.0f, 86.0f));
    EXPECT_EQ(level.GetCellOrigin(12), ovra::core::point());
    // Out of range, both ends of the axis are default points.
    const auto no_axis = level.GetCellAxis(9);
    EXPECT_EQ(no_axis.first, ovra::core::point());
    EXPECT_EQ(no_axis.second, ovra::core::point());

    // A Field with no pos_x or pos_y starts at (0, 0).
    CLevelDepot& at_zero = Make("<Field width='3' height='4'/>");
    const auto axis = at_zero.GetCellAxis(0);
    // The axis runs down the middle of the cell: x = 18, from its top edge at y = 0 to its bottom
    // edge at y = 36.
    EXPECT_EQ(axis.first, ovra::core::point(18.0f, 0.0f));
    EXPECT_EQ(axis.second, ovra::core::point(18.0f, 36.0f));
    // From the origin at zero, the field now begins at (10, -5), and cell 3, the first of row 1,
    // starts 36 lower.
    at_zero.MoveField({10.0f, -5.0f});
    EXPECT_EQ(at_zero.GetCellAt(10.0f, -5.0f), 0);
    EXPECT_EQ(at_zero.GetCellOrigin(3), ovra::core::point(10.0f, 31.0f));
}

TEST_F(LevelDepotTest, NeighboursStopAtTheRowEnds)
{
    // The field has 4 columns and 3 rows, and a step is checked per axis, not on the flat index:
    // cell 3 plus one column is -1, though cell 4 exists.
    const CLevelDepot& level = Make("<Field width='4' height='3'/>");
    const struct {
        int cell;
        int columns;
        int rows;
        int neighbour;
    } cases[] = {
        {3, 1, 0, -1},  // the last of a row has no right neighbour, though 4 is a cell
        {4, -1, 0, -1}, // nor the first of a row a left one
        {5, 1, 0, 6},   {5, -1, 0, 4}, {5, 0, -1, 1}, {5, 0, 1, 9},
        {1, 0, -1, -1}, {9, 0, 1, -1}, {12, -1, 0, -1}, {-1, 1, 0, -1},
        {0, 3, 2, 11},  {0, 4, 0, -1}, {11, -3, -2, 0}, {0, 0x7FFFFFFF, 0, -1},
    };
    // (0, 3, 2) lands on column 3, row 2 = 11, and (11, -3, -2) goes back to 0. A column step of
    // 0x7FFFFFFF must give -1 rather than wrap onto a cell.
    for (const auto& c : cases)
        EXPECT_EQ(level.GetNeighbour(c.cell, c.columns, c.rows), c.neighbour)
            << c.cell << " by (" << c.columns << ", " << c.rows << ")";
    // Cells are neighbours only when one step along one axis joins them: 9 lies right below 5,
    // while 10 is diagonal to 5 and 12 is off the field.
    EXPECT_TRUE(level.AreNeighbours(5, 6));
    EXPECT_TRUE(level.AreNeighbours(9, 5));
    EXPECT_FALSE(level.AreNeighbours(3, 4));
    EXPECT_FALSE(level.AreNeighbours(5, 10));
    EXPECT_FALSE(level.AreNeighbours(11, 12));
}

TEST_F(LevelDepotTest, ReadsSettingsPuzzleLayersAndUsedChipTypes)
{
    MakeUser();
    // The chips depot offers types 1 and 3 and bonus type 12. Type 1 also carries a credit of type
    // 2, amount 3, which used_chip_types takes over.
    chips_depot_holder.Create(XmlElement(
        "<Balls><Ball type='1' score='5'><ResCredit type='2' amount='3'/></Ball><Ball type='3'/>"
        "<BonusBall type='12'/></Balls>",
        "Balls"));
    // use_ball_types here is split on commas, with the spaces trimmed and the empty item skipped.
    // Order is kept, so 3 comes before 1.
    const CLevelDepot& level = Make(
        "<Field width='5' height='4' pos_x='1.5' pos_y='2'/>"
        "<Settings play_time='90.5' puzzle_ball_probability='0.25' "
        "puzzle_ball_probability_at_start='0.5' puzzle_ball_power='2' "
        "use_ball_types=' 3,,1 '/>"
        "<Puzzles><Puzzle tile='2' angle='90'/><Puzzle/></Puzzles>");
    EXPECT_EQ(level._field_origin, ovra::core::point(1.5f, 2.0f));
    EXPECT_EQ(level._play_time, 90.5f);
    EXPECT_EQ(level._allow_chip_types, 4);
    EXPECT_EQ(level._allow_bonus_types, 1);
    EXPECT_EQ(level._puzzle_ball_probability, 0.25f);
    EXPECT_EQ(level._puzzle_ball_probability_at_start, 0.5f);
    EXPECT_EQ(level._puzzle_ball_power, 2);
    ASSERT_EQ(level._puzzles.size(), 2u);
    EXPECT_EQ(level._puzzles[0].tile, 2);
    EXPECT_EQ(level._puzzles[0].angle, 90.0f);
    EXPECT_EQ(level._puzzles[1].tile, 0);
    ASSERT_EQ(level.used_chip_types.size(), 2u);
    EXPECT_EQ(level.used_chip_types[0].type, 3);
    EXPECT_EQ(level.used_chip_types[1].type, 1);
    EXPECT_EQ(level.used_chip_types[1].credit_type, 2);
    EXPECT_EQ(level.used_chip_types[1].credit_amount, 3);
    EXPECT_EQ(level._cell_width, 36.0f);

    // A type no chip has is left out with a warning; no text gives no types.
    EXPECT_EQ(Make("<Field width='3' height='3'/><Settings use_ball_types='1 7 12'/>")
                  .used_chip_types.size(),
              2u);
    // Types 1 and 12 are kept, 12 being the bonus ball's type, and the warning names type 7.
    EXPECT_TRUE(_reports.Has(ovra::core::report_warning, "chip type 7"));
    EXPECT_TRUE(Make("<Field width='3' height='3'/>").used_chip_types.empty());
    EXPECT_TRUE(Make("<Field width='3' height='3'/><Puzzles/>")._puzzles.empty());
}

TEST_F(LevelDepotTest, SelectChipTypesTakesTheChipsDepotsChoice)
{
    // The user's mode is set to none before the level is made.
    MakeUser().SetMode(GAME_MODE_NONE, 0);
    chips_depot_holder.Create(XmlElement(
        "<Balls><Ball type='1'><ResCredit type='1' amount='1'/></Ball>"
        "<Ball type='2'><ResCredit type='2' amount='1'/></Ball></Balls>",
        "Balls"));
    CLevelDepot& level =
        Make("<Field width='3' height='3'/><Settings allow_ball_types='2' use_ball_types='1'/>");
    // After selection the level holds the type it named, 1, followed by 2 from the chips depot,
    // two in all, the number allow_ball_types gives.
    level.SelectChipTypes();
    ASSERT_EQ(level.used_chip_types.size(), 2u);
    EXPECT_EQ(level.used_chip_types[0].type, 1);
    EXPECT_EQ(level.used_chip_types[1].type, 2);
}

TEST_F(LevelDepotTest, ANarrowOrHugeFieldOrNoCellSizeIsFatal)
{
    const struct {
        const char* field;
        const char* common;
        const char* assertion;
    } cases[] = {
        {"<Field width='2' height='5'/>", "", "_field_width >= 3 && _field_height >= 3"},
        {"<Field width='5' height='2'/>", "", "_field_width >= 3 && _field_height >= 3"},
        {"<Field height='5'/>", "", "_field_width >= 3 && _field_height >= 3"},
        // Before a cell is made: 9 million of them would take gigabytes.
        {"<Field width='3000' height='3000'/>", "",
         "_field_width <= kMaxFieldColumns && _field_height <= kMaxFieldRows"},
        {"<Field width='3' height='3'/>", "cell_w='0'", "_cell_width != 0 && _cell_height != 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case remakes the common depot from its own attributes, so only the last case has a
        // zero cell width.
        MakeCommonDepot(c.common);
        try {
            Make(c.field);
            ADD_FAILURE() << "no fatal report";
        } catch (const ovra::core::crush_exception& crush) {
            EXPECT_STREQ(crush.what(), c.assertion);
            EXPECT_NE(crush.file().find("Sources/Scenes/Game/Depots/game_data_level"),
                      std::string::npos);
        }
        // A load that fails leaves no level depot in the holder.
        EXPECT_EQ(level_depot_holder.Get(), nullptr);
    }
}

} // namespace
