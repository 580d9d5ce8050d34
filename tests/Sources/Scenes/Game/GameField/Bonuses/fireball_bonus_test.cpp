#include "game/bonus_field_fixture.h"
#include "game/test_particle_effects.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/Bonuses/fireball_bonus.h"
#include "depot_providers.h"

#include <algorithm>

namespace {

using Hits = std::vector<BonusFieldSource::Hit>;

// Fireballs of the test's "dot" particle running 360 units a second: a 36-unit cell in 0.1 s.
class FireBallBonus : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
    }

    static std::string Element(float kill_offset)
    {
        std::string emitters;
        for (const char* side : {"left", "right", "up", "down"})
            emitters += std::string(" ") + side + "_tail='dot' " + side + "_ball='dot'";
        return "<FireBall expl_alias='burn' power='7' move_speed='360' "
               "offset_tail_to_kill_chip='" +
               std::to_string(kill_offset) + "'><Emitters" + emitters +
               " finish='puff' finish_offset='0, 5'/></FireBall>";
    }

    // Updates in frames of 16 ms until the bonus ends; the frames it took.
    int RunOut(IBonus& bonus)
    {
        int frames = 0;
        while (bonus.IsActive() && frames < 1000) {
            bonus.Update(Advance(16));
            ++frames;
        }
        return frames;
    }

    static std::vector<int> Cells(const Hits& hits)
    {
        std::vector<int> cells;
        for (const BonusFieldSource::Hit& hit : hits)
            cells.push_back(hit.cell);
        std::ranges::sort(cells);
        return cells;
    }
};

TEST_F(FireBallBonus, StrikesItsCellAndEveryChipOnTheFourPathsUpToAFrozenCellOrARowEnd)
{
    // 5 x 4: a frozen chip at (3, 1), an inactive cell at (1, 3).
    Load({"1 2 3 4 1", "2 3 4 1f 2", "3 4 1 2 3", "4 # 2 3 4"});
    const int clicked = Cell(1, 1);
    const std::vector<int> expected_paths = {
        Cell(1, 0),             // up
        Cell(1, 2),             // down, to the inactive cell
        Cell(0, 1),             // left, to the row's start
        Cell(2, 1),             // right, to the frozen cell
    };
    // The kill point runs ahead of the fireball, even by more than half a cell: it never
    // reaches the frozen cell or the inactive one beyond the ends of the paths.
    for (const float kill_offset : {0.0f, 30.0f}) {
        SCOPED_TRACE(kill_offset);
        Source().hits.clear();
        explosions.explosions.clear();
        const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(Element(kill_offset), 12);
        std::vector<int> targets{99};
        fireball->GetTargetCells(clicked, targets);
        EXPECT_EQ(targets, expected_paths);

        ASSERT_TRUE(fireball->Apply(clicked));
        EXPECT_TRUE(fireball->IsBlocking());
        EXPECT_EQ(Source().hits, (Hits{{clicked, 7}}));
        EXPECT_GT(RunOut(*fireball), 1);
        EXPECT_FALSE(fireball->IsBlocking());

        std::vector<int> struck = expected_paths;
        struck.push_back(clicked);
        std::ranges::sort(struck);
        EXPECT_EQ(Cells(Source().hits), struck);
        for (const BonusFieldSource::Hit& hit : Source().hits)
            EXPECT_EQ(hit.power, 7);
        // One finishing explosion where each of the four fireballs stopped.
        EXPECT_EQ(std::ranges::count_if(explosions.explosions,
                                        [](const auto& e) { return e.alias == "puff"; }),
                  4);
        EXPECT_EQ(std::ranges::count_if(explosions.explosions,
                                        [](const auto& e) { return e.alias == "burn"; }),
                  5);
    }
}

TEST_F(FireBallBonus, NeverRunsOnIntoTheNextRow)
{
    // The cell before the first of a row is the last of the row above, which holds a chip.
    Load({"1 2 3", "4 1 2", "3 4 1"});
    const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(Element(0.0f), 12);
    ASSERT_TRUE(fireball->Apply(Cell(0, 1)));
    RunOut(*fireball);
    EXPECT_EQ(Cells(Source().hits),
              (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(1, 1), Cell(2, 1), Cell(0, 2)}));
}

TEST_F(FireBallBonus, ACellWithNoWayOnEndsAtTheNextUpdate)
{
    // Inactive, never filled and frozen neighbours all round.
    Load({"# . #", "1f 2 #", "# 3f #"});
    const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(Element(0.0f), 12);
    std::vector<int> targets{99};
    fireball->GetTargetCells(Cell(1, 1), targets);
    EXPECT_TRUE(targets.empty());
    ASSERT_TRUE(fireball->Apply(Cell(1, 1)));
    EXPECT_EQ(RunOut(*fireball), 1);
    EXPECT_EQ(Source().hits, (Hits{{Cell(1, 1), 7}}));
    EXPECT_TRUE(std::ranges::none_of(explosions.explosions,
                                     [](const auto& e) { return e.alias == "puff"; }));
}

TEST_F(FireBallBonus, AFireballWithoutTailEmitterDoesNotFly)
{
    Load({"1 2 3", "4 1 2", "3 4 1"});
    const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(
        "<FireBall move_speed='360'><Emitters left_ball='dot' right_tail='dot'/></FireBall>", 12);
    ASSERT_TRUE(fireball->Apply(Cell(1, 1)));
    RunOut(*fireball);
    EXPECT_EQ(Cells(Source().hits), (std::vector<int>{Cell(1, 1), Cell(2, 1)}));
}

TEST_F(FireBallBonus, StrikesACellWhenItsCentreIsReached)
{
    Load({"1 2 3", "# # #", "# # #"});
    const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(Element(0.0f), 12);
    ASSERT_TRUE(fireball->Apply(Cell(0, 0)));
    // The front leaves the clicked cell's centre: half a cell (50 ms) to the next cell's edge.
    fireball->Update(Advance(40));
    EXPECT_EQ(Source().hits.size(), 1u);
    fireball->Update(Advance(20));
    EXPECT_EQ(Source().hits, (Hits{{Cell(0, 0), 7}, {Cell(1, 0), 7}}));
}

TEST_F(FireBallBonus, TheBallCarriesItsParticlesWhileTheTailLeavesThemBehind)
{
    // The long-lived "dot" on one of the two emitters, and on the other an effect that shows
    // nothing. Only the way right.
    LoadEffects(R"(<ParticleEffects version="1">
      <Emitter name="dot" duration="1000"><SubEmitter><ParticleType burst="1">
        <Life min="100000"/><Frame image="white.png" width="16" height="16"/>
      </ParticleType></SubEmitter></Emitter>
      <Emitter name="blank" duration="1000"><SubEmitter><ParticleType>
        <Frame image="white.png" width="16" height="16"/>
      </ParticleType></SubEmitter></Emitter></ParticleEffects>)");
    Load({"1 2 3", "# # #", "# # #"});
    const CLevelDepot& level = *level_depot_holder.Get();
    const auto around = [&](int cell) {
        const ovra::core::point c = level.GetCellCenter(cell);
        return std::vector<ovra::core::rect>{{c.x - 10, c.y - 10, c.x + 10, c.y + 10}};
    };
    struct Case {
        const char* emitters;
        int lit_cell; // after a cell of flight
    };
    for (const Case& c : {Case{"right_ball='dot' right_tail='blank'", Cell(1, 0)},
                          Case{"right_ball='blank' right_tail='dot'", Cell(0, 0)}}) {
        const boost::shared_ptr<IBonus> fireball = MakeBonus<CFireBallBonus>(
            std::string("<FireBall move_speed='360'><Emitters ") + c.emitters +
                "/></FireBall>",
            12);
        ASSERT_TRUE(fireball->Apply(Cell(0, 0)));
        fireball->Update(Advance(100));
        DrawFrame([&] { fireball->Render(); });
        EXPECT_GT(CountLit(around(c.lit_cell)).inside, 0) << c.emitters;
        EXPECT_EQ(CountLit(around(c.lit_cell)).outside, 0) << c.emitters;
    }
}

} // namespace
