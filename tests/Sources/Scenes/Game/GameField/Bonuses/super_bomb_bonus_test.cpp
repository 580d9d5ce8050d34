#include "game/bonus_field_fixture.h"
#include "game/test_particle_effects.h"

#include "Scenes/Game/GameField/Bonuses/super_bomb_bonus.h"

#include <optional>

namespace {

using Hits = std::vector<BonusFieldSource::Hit>;

// A field where a strike takes the chip away, as a strike of a plain ball does.
class StrikingSource : public BonusFieldSource {
public:
    StrikingSource(CChipsField& chips) : BonusFieldSource(chips), _chips(chips) {}
    bool HitCell(int cell, int power) override
    {
        const bool hit = BonusFieldSource::HitCell(cell, power);
        if (hit)
            _chips.ClearCell(static_cast<unsigned>(cell));
        return hit;
    }

private:
    CChipsField& _chips;
};

// 5 x 5 of resting chips. The bomb strikes its cell and the one to the right, then sends balls
// two cells up-left, two down-right and one to the right, which take 0.3 s; each lands with a
// strike on its cell and the one below.
class SuperBombBonus : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
        Load({"1 2 3 4 1", "2 3 4 1 2", "3 4 1 2 3", "4 1 2 3 4", "1 2 3 4 1"});
        _source.emplace(Chips());
    }

    boost::shared_ptr<IBonus> Make(const std::string& delay = "0.2",
                                   const std::string& finish = "")
    {
        return CSuperBombBonus(
                   Element("<SuperBomb expl_alias='dot' secondary_expl_alias='boom' "
                           "flying_ball='1' delay_before_start_fly='" + delay + "'>"
                           "<PrimaryShape><Cell power='5'/><Cell dx='1' power='3'/></PrimaryShape>"
                           "<FlightTargets><Cell dx='-2' dy='-2'/><Cell dx='2' dy='2'/>"
                           "<Cell dx='1'/></FlightTargets>"
                           "<SecondaryShape><Cell power='2'/><Cell dy='1' power='1'/>"
                           "</SecondaryShape><Flight finish_emitter='" + finish + "'>"
                           "<Movement duration='0.3'/><Tail step_length='10' duration='0.1'/>"
                           "</Flight></SuperBomb>"),
                   15)
            .Clone(&*_source);
    }

    Hits TakeHits() { return std::exchange(_source->hits, {}); }

    std::optional<StrikingSource> _source;
};

TEST_F(SuperBombBonus, StrikesAroundItsCellThenAroundEveryLandedBall)
{
    const boost::shared_ptr<IBonus> bomb = Make();
    std::vector<int> targets{99};
    bomb->GetTargetCells(Cell(2, 2), targets);
    EXPECT_EQ(targets, (std::vector<int>{Cell(2, 2), Cell(3, 2), Cell(0, 0), Cell(0, 1),
                                         Cell(4, 4), Cell(3, 2), Cell(3, 3)}));
    // In a corner: the targets off the field still have their second cells in it.
    bomb->GetTargetCells(Cell(4, 1), targets);
    EXPECT_EQ(targets, (std::vector<int>{Cell(4, 1), Cell(2, 0)}));

    ASSERT_TRUE(bomb->Apply(Cell(2, 2)));
    EXPECT_TRUE(bomb->IsBlocking());
    EXPECT_EQ(TakeHits(), (Hits{{Cell(2, 2), 5}, {Cell(3, 2), 3}}));
    bomb->Update(Advance(199));
    bomb->Update(Advance(1)); // the balls leave; (3, 2) lost its chip and gets none
    for (int ms = 0; ms < 280; ms += 40) {
        bomb->Update(Advance(40));
        ASSERT_TRUE(_source->hits.empty()) << ms;
        ASSERT_TRUE(bomb->IsBlocking());
    }
    bomb->Update(Advance(40)); // the balls land
    EXPECT_TRUE(_source->hits.empty());
    bomb->Update(Advance(1));
    EXPECT_EQ(TakeHits(), (Hits{{Cell(0, 0), 2}, {Cell(0, 1), 1}, {Cell(4, 4), 2}}));
    EXPECT_FALSE(bomb->IsActive());
    EXPECT_FALSE(bomb->IsBlocking());
    EXPECT_EQ(explosions.explosions,
              (std::vector<ExplosionRecorder::Explosion>{
                  {"boom", Cell(0, 0), {}}, {"boom", Cell(0, 1), {}}, {"boom", Cell(4, 4), {}}}));
}

TEST_F(SuperBombBonus, ABallWhoseTargetWentWhileItFlewEndsWithoutStrikes)
{
    const boost::shared_ptr<IBonus> bomb = Make("0");
    ASSERT_TRUE(bomb->Apply(Cell(2, 2)));
    TakeHits();
    bomb->Update(Advance(100)); // launched at once
    Chips().ClearCell(static_cast<unsigned>(Cell(0, 0)));
    for (int ms = 0; ms < 400 && bomb->IsActive(); ms += 50)
        bomb->Update(Advance(50));
    EXPECT_FALSE(bomb->IsActive());
    EXPECT_EQ(TakeHits(), (Hits{{Cell(4, 4), 2}}));
}

TEST_F(SuperBombBonus, ATargetEmptiedAfterItsBallLandedSendsTheBlastToTheNearestChip)
{
    // The landings play "spark" for half a second; meanwhile a match takes (0, 0) away.
    struct Case {
        std::vector<int> cleared;
        Hits hits;
    };
    const Case cases[] = {
        {{Cell(0, 0)}, {{Cell(1, 0), 2}, {Cell(1, 1), 1}, {Cell(4, 4), 2}}},
        {{Cell(0, 0), Cell(1, 0), Cell(0, 1)}, {{Cell(1, 1), 2}, {Cell(1, 2), 1}, {Cell(4, 4), 2}}},
    };
    for (const Case& c : cases) {
        Load({"1 2 3 4 1", "2 3 4 1 2", "3 4 1 2 3", "4 1 2 3 4", "1 2 3 4 1"});
        const boost::shared_ptr<IBonus> bomb = Make("0", "spark");
        ASSERT_TRUE(bomb->Apply(Cell(2, 2)));
        TakeHits();
        bomb->Update(Advance(300));
        bomb->Update(Advance(50)); // landed, the finishing emitters play
        EXPECT_TRUE(bomb->IsActive());
        for (const int cell : c.cleared)
            Chips().ClearCell(static_cast<unsigned>(cell));
        for (int ms = 0; ms < 2000 && bomb->IsActive(); ms += 50)
            bomb->Update(Advance(50));
        EXPECT_FALSE(bomb->IsActive());
        EXPECT_EQ(TakeHits(), c.hits);
    }
}

} // namespace
