/*
 * Checks the chips field on its own: reading level cells from XML and writing them back as Ball
 * elements, freeze and lock breaking over time, dying and changing chips, and chip types whose
 * states the ball data leaves out. Each test loads a field through the ChipsFieldTest fixture,
 * either from row strings with Load or with CreateLevelDepot plus ReadLevelCells, then moves time
 * on with Advance in milliseconds and checks cell and chip states. Balls and MissingStateWarnings
 * turn the field's written output and the recorded reports into values the tests can compare.
 */
#include "game/chips_field_fixture.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "xml_text.h"

#include "report_recorder.h"

#include "core/report.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// An empty subclass, so the tests here are grouped under the ChipsField name.
class ChipsField : public ChipsFieldTest {};

// The written Ball element of every cell of a row, as the level in play keeps it.
std::string Balls(const CChipsField& field, std::initializer_list<unsigned> cells)
{
    std::string text;
    // WriteBall appends to text, so the elements come out in the order the cells are given; the
    // expected string below shows each Ball followed by a space, and the out-of-range cell 1000
    // adding nothing.
    for (const unsigned cell : cells)
        field.WriteBall(cell, text);
    return text;
}

TEST_F(ChipsField, ReadsCellsLocksFreezesAndGenerators)
{
    // A 3 x 3 field whose cell index is x + y * 3, as the generator at (0, 1) being listed as cell
    // 3 shows.
    const std::string level =
        "<Level><Settings use_ball_types='1 2 3'/><Field width='3' height='3'>"
        "<Cell x='0' y='0'/>"                                             // no Ball: inactive
        "<Cell x='1' y='0'><Ball type='2' lock='5'/></Cell>"              // not active
        "<Cell x='2' y='0'><Ball active='1' type='3' lock='1' freeze='2'/></Cell>"
        "<Cell x='0' y='1'><Ball active='1' generator='1'/></Cell>"
        "<Cell x='1' y='1'><Ball active='1' disable='1'/></Cell>"
        "<Cell x='2' y='1'><Ball active='1' type='5'/></Cell>"            // not a level type
        "<Cell x='7' y='1'><Ball active='1' type='1'/></Cell>"            // outside
        "</Field></Level>";
    const ovra::CXmlNode node = XmlElement(level, "Level");
    ASSERT_NE(CreateLevelDepot(node), nullptr);
    CChipsField& field = Field();
    field.ReadLevelCells(node.SelectNode("Field"), false);

    EXPECT_FALSE(field.IsCellActive(0));
    EXPECT_FALSE(field.HasChip(0));
    // "active" false with a type: the chip rests there but never plays.
    EXPECT_EQ(field.GetCellState(1), CELL_RESTING);
    EXPECT_FALSE(field.HasRestingChip(1));
    EXPECT_FALSE(field.IsMatchable(1));
    EXPECT_EQ(field.GetLockLevel(1), 2u); // lock 5 is cut to the highest level
    EXPECT_EQ(field.GetFreezeLevel(2), 2u);
    EXPECT_TRUE(field.IsChipLocked(2));
    EXPECT_EQ(field.GetGeneratorCells(), std::vector<unsigned>{3});
    EXPECT_EQ(field.GetFrozenCells(), std::vector<unsigned>{2});
    EXPECT_EQ(field.GetCellState(3), CELL_EMPTY);
    // Type 5 credits nothing; the level's neutral type 3 stands in for it.
    EXPECT_EQ(field.GetChipType(5), 3);
    // The one freeze of two levels at (2, 0) gives the total of 2.
    EXPECT_EQ(field.GetLevelTotals().freezes, 2u);
    // Locks add up level by level: the lock of 5 is cut to 2, and the lock of 1 adds 1, giving 3
    // over 2 locked chips.
    EXPECT_EQ(field.GetLevelTotals().locks, 3u);
    EXPECT_EQ(field.GetLevelTotals().locked_chips, 2u);
    EXPECT_TRUE(field.IsCellMarked(2));
    EXPECT_FALSE(field.IsCellMarked(3));
    // A cell past the field answers with no chip, type 0 and state -1 rather than failing.
    EXPECT_FALSE(field.HasChip(1000));
    EXPECT_EQ(field.GetChipType(1000), 0);
    EXPECT_EQ(field.GetChipState(1000), -1);

    // Written back, byte for byte as the level in play keeps it.
    EXPECT_EQ(Balls(field, {0, 1, 2, 3, 4, 5, 1000}),
              "<Ball /> "
              "<Ball type=\"2\" active=\"1\" disable=\"1\" lock=\"2\" /> " // resting there
              "<Ball type=\"3\" active=\"1\" freeze=\"2\" lock=\"1\" /> "
              "<Ball generator=\"1\" active=\"1\" /> "
              "<Ball active=\"1\" disable=\"1\" /> "
              "<Ball type=\"3\" active=\"1\" /> ");
}

TEST_F(ChipsField, ADyingChipIsWrittenWithoutItsType)
{
    // Cell 3 carries two freeze levels and a disable flag, which the written Ball shows as
    // freeze="2" and disable="1".
    Load({"1 2 3", "2ffd 3 1", "3 1 2"});
    Field().SetChipState(3, FOS_DEAD, false);
    EXPECT_EQ(Balls(Field(), {3}), "<Ball active=\"1\" disable=\"1\" freeze=\"2\" /> ");
}

TEST_F(ChipsField, AFreezeBreaksLevelByLevelAndThenOpensTheCellsBelow)
{
    // Cell 0 is frozen twice over, and the disabled cells 3 and 6 below it are expected to play
    // only once the freeze is gone.
    Load({"1ff 2 3", "2d 3 1", "3d 1 2"});
    CChipsField& field = Field();
    EXPECT_FALSE(field.IsMatchable(0));

    field.BreakFreeze(0, true);
    EXPECT_EQ(field.GetCellState(0), CELL_FREEZE_BREAKING);
    EXPECT_EQ(field.GetFreezeLevel(0), 1u);
    // Breaking a level that leaves another behind starts no cell timer, so the state stays
    // breaking however long time runs.
    Advance(200);
    EXPECT_EQ(field.GetCellState(0), CELL_FREEZE_BREAKING); // a level remains
    EXPECT_FALSE(field.HasRunningCellTimer());

    field.BreakFreeze(0, true);
    EXPECT_EQ(field.GetFreezeLevel(0), 0u);
    EXPECT_TRUE(field.HasRunningCellTimer());
    // The last level's timer ends between 50 and 110 ms after the break, since the cell is still
    // breaking at 50 ms and resting at 110 ms.
    Advance(50);
    EXPECT_EQ(field.GetCellState(0), CELL_FREEZE_BREAKING);
    Advance(60);
    EXPECT_EQ(field.GetCellState(0), CELL_RESTING);
    EXPECT_TRUE(field.IsMatchable(0));
    EXPECT_TRUE(field.HasRestingChip(3)); // the switched-off cells below play now
    EXPECT_TRUE(field.HasRestingChip(6));
    EXPECT_EQ(field.GetFrozenCells(), std::vector<unsigned>{0}); // struck away, still listed
}

TEST_F(ChipsField, ALockBreaksLevelByLevelAndHoldsTheChipForItsDelay)
{
    // Cell 3 below the locked chip is empty, so the chip could fall as soon as the lock lets it
    // go.
    Load({"1ll # #", ". 3 1", "3 1 2"});
    CChipsField& field = Field();
    field.BreakLock(0, true);
    EXPECT_EQ(field.GetLockLevel(0), 1u);
    EXPECT_FALSE(field.HasRunningCellTimer());
    field.BreakLock(0, true);
    EXPECT_FALSE(field.IsChipLocked(0));
    EXPECT_TRUE(field.HasRunningCellTimer());
    EXPECT_FALSE(field.Fall()); // held in place until the delay has passed
    // The hold after the last lock breaks ends within 150 ms, since Fall succeeds at that point.
    Advance(150);
    EXPECT_TRUE(field.Fall());
}

TEST_F(ChipsField, DyingAndChangingChipsShrinkThenClearOrChangeType)
{
    Load({"1 2 3", "2 3 1", "3 1 2"});
    CChipsField& field = Field();
    field.SetChipState(4, FOS_DEAD, true);
    EXPECT_EQ(field.GetCellState(4), CELL_CHIP_REMOVED);
    EXPECT_TRUE(field.HasDyingChip());
    Advance(400); // the shrink takes "ball_grow_time", 0.5 s
    EXPECT_TRUE(field.HasChip(4));
    // At 600 ms in total the 0.5 s shrink is over and the cell is cleared.
    Advance(200);
    EXPECT_FALSE(field.HasChip(4));
    EXPECT_EQ(field.GetCellState(4), CELL_EMPTY);

    // Cell 0 changes to type 4; cell 4 was just cleared, so a change there is refused.
    EXPECT_TRUE(field.StartChipChange(0, 4));
    EXPECT_FALSE(field.StartChipChange(4, 4)); // no chip
    // After 600 ms the chip has its new type and is still growing in, and after 1200 ms it rests.
    Advance(600);
    EXPECT_EQ(field.GetChipType(0), 4);
    EXPECT_EQ(field.GetChipState(0), FOS_CREATE);
    Advance(600);
    EXPECT_EQ(field.GetChipState(0), FOS_DEFAULT);
}

int MissingStateWarnings(const ReportRecorder& reports)
{
    // Counts only warnings whose text contains "has no state", so other reports leave the count
    // unchanged.
    return static_cast<int>(std::count_if(
        reports.Reports().begin(), reports.Reports().end(), [](const ReportRecorder::Report& r) {
            return r.kind == ovra::core::report_warning && r.text.find("has no state") != std::string::npos;
        }));
}

TEST_F(ChipsField, AStateTheBallDoesNotDescribeNeverBlocksItsCell)
{
    // Type 6 is added to the level's types; the tests expect its ball data to describe neither
    // dying, creating nor stopping, so each of those states reports a warning.
    Load({"6 6 . ", "2 3 1", "3 1 2"}, "1 2 3 6");
    CChipsField& field = Field();
    const ReportRecorder reports;

    field.SetChipState(0, FOS_DEAD, true);
    field.SetChipState(1, FOS_DEAD, true);
    Advance(600);
    EXPECT_EQ(field.GetCellState(0), CELL_EMPTY); // cleared as a described death would be
    EXPECT_EQ(field.GetCellState(1), CELL_EMPTY);
    EXPECT_EQ(MissingStateWarnings(reports), 1); // once per type and state

    // Creating and stopping a type-6 chip each add one more warning, taking the count from 1 to 3.
    field.CreateChip(0, 6, FOS_CREATE, 0, 0);
    EXPECT_EQ(field.GetChipState(0), FOS_DEFAULT); // straight on to rest
    field.SetChipState(0, FOS_STOP, true);
    EXPECT_EQ(field.GetChipState(0), FOS_DEFAULT);
    EXPECT_FALSE(field.HasStoppedChip());
    EXPECT_EQ(MissingStateWarnings(reports), 3);
}

} // namespace
