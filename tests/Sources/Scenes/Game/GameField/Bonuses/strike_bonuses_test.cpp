#include "game/bonus_field_fixture.h"

#include "Scenes/Game/GameField/Bonuses/bomb_bonus.h"
#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"
#include "Scenes/Game/GameField/Bonuses/star_bonus.h"

#include <algorithm>

namespace {

using Hits = std::vector<BonusFieldSource::Hit>;
using Explosion = ExplosionRecorder::Explosion;

class StrikeBonuses : public BonusFieldTest {};

TEST_F(StrikeBonuses, HammerStrikesItsCellOnceInTheFirstFrame)
{
    // Locked and twice locked chips are struck with power 1 all the same; a frozen one is not
    // a target.
    Load({"1 2l 3ll", "4f 1 2", "# # #"});
    const std::string element = "<Hammer expl_alias='crack'/>";
    EXPECT_FALSE(MakeBonus<CHammerBonus>(element, 10)->Apply(Cell(0, 1)));
    for (const int cell : {Cell(0, 0), Cell(1, 0), Cell(2, 0)}) {
        Source().hits.clear();
        explosions.explosions.clear();
        const boost::shared_ptr<IBonus> hammer = MakeBonus<CHammerBonus>(element, 10);
        ASSERT_TRUE(hammer->Apply(cell)) << cell;
        EXPECT_FALSE(hammer->IsBlocking());
        EXPECT_TRUE(Source().hits.empty());
        hammer->Update(Advance(16));
        EXPECT_EQ(Source().hits, (Hits{{cell, 1}})) << cell;
        EXPECT_EQ(explosions.explosions, (std::vector<Explosion>{{"crack", cell, {}}}));
        EXPECT_FALSE(hammer->IsActive());
        hammer->Update(Advance(16));
        EXPECT_EQ(Source().hits.size(), 1u);
    }
}

TEST_F(StrikeBonuses, BombStrikesItsShapeClippedAtTheEdgesAndRowEnds)
{
    // 4 x 3, a frozen chip at (2, 1), an empty cell at (1, 2), an inactive one at (3, 2).
    Load({"1 2 3 4", "2 3 4f 1", "3 . 1 #"});
    const std::string element =
        "<Bomb expl_alias='blast'><Shape>"
        "<Cell dx='0' dy='0' power='3'/><Cell dx='1' dy='0' power='2'/>"
        "<Cell dx='-1' dy='0' power='2'/><Cell dx='0' dy='1' power='1'/>"
        "<Cell dx='0' dy='-1' power='1'/><Cell dx='1' dy='1' power='1'/></Shape></Bomb>";
    struct Case {
        int column, row;
        Hits hits;
    };
    const Case cases[] = {
        // In the middle: all but the frozen (2, 1) and the empty (1, 2).
        {1, 1, {{Cell(1, 1), 3}, {Cell(0, 1), 2}, {Cell(1, 0), 1}, {Cell(2, 2), 1}}},
        // At the right end of the first row: (4, 0) and (4, 1) would wrap into the next row.
        {3, 0, {{Cell(3, 0), 3}, {Cell(2, 0), 2}, {Cell(3, 1), 1}}},
        // At the left end of the second row: (-1, 1) would be the first row's last cell.
        {0, 1, {{Cell(0, 1), 3}, {Cell(1, 1), 2}, {Cell(0, 2), 1}, {Cell(0, 0), 1}}},
        // In the last row: nothing below it.
        {2, 2, {{Cell(2, 2), 3}}},
    };
    for (const Case& c : cases) {
        const int cell = Cell(c.column, c.row);
        Source().hits.clear();
        explosions.explosions.clear();
        const boost::shared_ptr<IBonus> bomb = MakeBonus<CBombBonus>(element, 11);
        std::vector<int> targets{99};
        bomb->GetTargetCells(cell, targets);
        std::vector<int> hit_cells;
        for (const BonusFieldSource::Hit& hit : c.hits)
            hit_cells.push_back(hit.cell);
        EXPECT_EQ(targets, hit_cells) << c.column << ", " << c.row;

        ASSERT_TRUE(bomb->Apply(cell));
        bomb->Update(Advance(16));
        EXPECT_EQ(Source().hits, c.hits) << c.column << ", " << c.row;
        EXPECT_EQ(explosions.explosions, (std::vector<Explosion>{{"blast", cell, {}}}));
        EXPECT_FALSE(bomb->IsActive());
    }

    // Not on a frozen chip; no targets where it cannot go.
    const boost::shared_ptr<IBonus> bomb = MakeBonus<CBombBonus>(element, 11);
    std::vector<int> targets{99};
    bomb->GetTargetCells(Cell(2, 1), targets);
    EXPECT_TRUE(targets.empty());
    EXPECT_FALSE(bomb->Apply(Cell(2, 1)));
}

TEST_F(StrikeBonuses, BombWithoutShapeOnlyExplodes)
{
    Load({"1 2 #", "3 4 #", "# # #"});
    const boost::shared_ptr<IBonus> bomb =
        MakeBonus<CBombBonus>("<Bomb expl_alias='blast'><Shape/></Bomb>", 11);
    ASSERT_TRUE(bomb->Apply(Cell(1, 1)));
    bomb->Update(Advance(16));
    EXPECT_TRUE(Source().hits.empty());
    EXPECT_EQ(explosions.explosions, (std::vector<Explosion>{{"blast", Cell(1, 1), {}}}));
}

TEST_F(StrikeBonuses, StarStrikesTheChipsOfTheClickedTypeAfterItsDelay)
{
    // Type 1 four times: one frozen, one a bonus target; type 3 once.
    Load({"1 2 1 B", "3 1f 2 1", "2 . 1 4"});
    const boost::shared_ptr<IBonus> star =
        MakeBonus<CStarBonus>("<Star expl_alias='twinkle' expl_delay='0.5'/>", 17);
    // Not on a bomb ball, a frozen chip or an empty cell.
    for (const int cell : {Cell(3, 0), Cell(1, 1), Cell(1, 2)})
        EXPECT_FALSE(star->Apply(cell)) << cell;
    EXPECT_FALSE(star->IsActive());

    const Hits ones = {{Cell(0, 0), 1}, {Cell(2, 0), 1}, {Cell(3, 1), 1}, {Cell(2, 2), 1}};
    std::vector<int> targets;
    star->GetTargetCells(Cell(2, 2), targets);
    EXPECT_EQ(targets, (std::vector<int>{Cell(0, 0), Cell(2, 0), Cell(3, 1), Cell(2, 2)}));

    ASSERT_TRUE(star->Apply(Cell(2, 2)));
    EXPECT_TRUE(star->IsBlocking());
    ASSERT_EQ(explosions.explosions.size(), 4u);
    EXPECT_EQ(explosions.explosions[0], (Explosion{"twinkle", Cell(0, 0), {}}));
    star->Update(Advance(499));
    EXPECT_TRUE(Source().hits.empty());
    EXPECT_TRUE(star->IsBlocking());
    star->Update(Advance(1));
    EXPECT_EQ(Source().hits, ones);
    EXPECT_FALSE(star->IsActive());
    EXPECT_FALSE(star->IsBlocking());
}

TEST_F(StrikeBonuses, StarOnALoneChipAndWithoutDelay)
{
    Load({"1 2 1", "3 1 2", "# # #"});
    struct Case {
        const char* delay;
        int wait_ms; // the first update that strikes
    };
    for (const Case& c : {Case{"1", 1000}, Case{"0", 0}}) {
        Source().hits.clear();
        const boost::shared_ptr<IBonus> star = MakeBonus<CStarBonus>(
            std::string("<Star expl_delay='") + c.delay + "'/>", 17);
        ASSERT_TRUE(star->Apply(Cell(0, 1)));
        if (c.wait_ms > 0) {
            star->Update(Advance(c.wait_ms - 1));
            EXPECT_TRUE(Source().hits.empty()) << c.delay;
        }
        star->Update(Advance(1));
        EXPECT_EQ(Source().hits, (Hits{{Cell(0, 1), 1}})) << c.delay;
        EXPECT_FALSE(star->IsActive());
    }
}

TEST_F(StrikeBonuses, StarStrikesItsChosenCellsWhateverTheyHoldLater)
{
    Load({"1 2 1", "3 4 2", "# # #"});
    const boost::shared_ptr<IBonus> star = MakeBonus<CStarBonus>("<Star expl_delay='0.2'/>", 17);
    ASSERT_TRUE(star->Apply(Cell(0, 0)));
    Chips().ClearCell(static_cast<unsigned>(Cell(2, 0)));
    star->Update(Advance(200));
    EXPECT_EQ(Source().hits, (Hits{{Cell(0, 0), 1}, {Cell(2, 0), 1}}));
}

} // namespace
