/*
 * Tests that the mixer bonus changes chips to other types in stages, one chip type per stage,
 * waiting stage_delay between stages and once more after the last. ChangeSource wraps the
 * fixture's field source: it logs each requested change with the type before and after, then
 * passes the change on. LoadLevel must run before Make, since Make clones the bonus onto that
 * recording source. StageTypes then folds the log into the order in which types were handled.
 */
#include "game/bonus_field_fixture.h"

#include "Scenes/Game/GameField/Bonuses/mixer_bonus.h"

#include "core/random.h"

#include <map>
#include <optional>

namespace {

// The field that records the chip changes it was asked for, and makes them.
class ChangeSource : public BonusFieldSource {
public:
    using BonusFieldSource::BonusFieldSource;
    void StartChipChange(int cell, int type) override
    {
        // Recorded before the change is passed on, so GetChipType still gives the type the chip
        // had.
        changes.push_back({cell, GetChipType(cell), type});
        BonusFieldSource::StartChipChange(cell, type);
    }
    struct Change {
        int cell;
        int from;
        int to;
    };
    std::vector<Change> changes;
};

class MixerBonus : public BonusFieldTest {
protected:
    void LoadLevel(const std::vector<std::string>& rows)
    {
        Load(rows);
        // Rebuilt over the freshly loaded chips, so each level starts with an empty log.
        _changes.emplace(Chips());
    }

    boost::shared_ptr<IBonus> Make(const char* delay)
    {
        return CMixerBonus(Element(std::string("<Mixer stage_delay='") + delay + "'/>"), 16)
            .Clone(&*_changes);
    }

    // The types changed so far, stage by stage (one entry per run of one type).
    std::vector<int> StageTypes() const
    {
        // Folds runs of changes with the same from type into one entry; a type appears twice only
        // if another type's changes split its run.
        std::vector<int> types;
        for (const ChangeSource::Change& change : _changes->changes)
            if (types.empty() || types.back() != change.from)
                types.push_back(change.from);
        return types;
    }

    std::optional<ChangeSource> _changes;
};

TEST_F(MixerBonus, RunsAStagePerTypeAndEndsOneDelayAfterTheLast)
{
    ovra::core::seed_random(42);
    // All four types, a bomb ball and a frozen 4 that never change.
    LoadLevel({"1 2 3 4", "2 B 4f 1", "3 4 1 2"});
    const boost::shared_ptr<IBonus> mixer = Make("0.5");
    ASSERT_TRUE(mixer->Apply(-1));
    EXPECT_TRUE(mixer->IsBlocking());
    // Apply runs the first stage, type 1, at once; each later stage waits the 0.5 s delay.
    EXPECT_EQ(StageTypes(), (std::vector<int>{1}));
    const std::vector<std::vector<int>> stages = {{1, 2}, {1, 2, 3}, {1, 2, 3, 4}};
    for (const std::vector<int>& expected : stages) {
        // 499 ms leaves the stage count as it was; the next 1 ms reaches the delay and adds the
        // next type.
        mixer->Update(Advance(499));
        EXPECT_EQ(StageTypes().size(), expected.size() - 1);
        mixer->Update(Advance(1));
        EXPECT_EQ(StageTypes(), expected);
    }
    // After the type 4 stage the bonus stays active for one more full delay.
    mixer->Update(Advance(499));
    EXPECT_TRUE(mixer->IsActive());
    mixer->Update(Advance(1));
    EXPECT_FALSE(mixer->IsActive());
    EXPECT_FALSE(mixer->IsBlocking());

    // Every other chip once, each to another type of the level.
    std::map<int, int> times;
    for (const ChangeSource::Change& change : _changes->changes) {
        ++times[change.cell];
        EXPECT_NE(change.to, change.from) << change.cell;
        EXPECT_GE(change.to, 1);
        EXPECT_LE(change.to, 4);
    }
    // Twelve cells less the bomb at Cell(1, 1) and the frozen 4 at Cell(2, 1) leave ten changes,
    // one per chip.
    EXPECT_EQ(times.size(), 10u);
    for (const auto& [cell, count] : times)
        EXPECT_EQ(count, 1) << cell;
    EXPECT_FALSE(times.contains(Cell(1, 1)));
    EXPECT_FALSE(times.contains(Cell(2, 1)));
}

TEST_F(MixerBonus, ATypeWithoutChipsTakesNoStage)
{
    // No 3 on the field (the frozen one cannot change): three stages.
    LoadLevel({"1 2 4 4", "2 1 3f 1", "# # # #"});
    const boost::shared_ptr<IBonus> mixer = Make("0.5");
    ASSERT_TRUE(mixer->Apply(-1));
    // Apply took type 1. The two delays take 2 and then 4, skipping 3, and one more delay ends the
    // bonus.
    for (int i = 0; i < 2; ++i)
        mixer->Update(Advance(500));
    EXPECT_EQ(StageTypes(), (std::vector<int>{1, 2, 4}));
    mixer->Update(Advance(500));
    EXPECT_FALSE(mixer->IsActive());
}

TEST_F(MixerBonus, TheDelayStandsStillWhileTheFieldIsHidden)
{
    LoadLevel({"1 2 3 4", "# # # #", "# # # #"});
    const boost::shared_ptr<IBonus> mixer = Make("0.5");
    ASSERT_TRUE(mixer->Apply(-1));
    // The first 300 ms count and the 1000 ms while paused do not; 199 more reach 499 ms, and the
    // last 1 ms completes the 500 ms delay.
    mixer->Update(Advance(300));
    mixer->Pause();
    mixer->Update(Advance(1000));
    EXPECT_EQ(StageTypes().size(), 1u);
    mixer->Resume();
    mixer->Update(Advance(199));
    EXPECT_EQ(StageTypes().size(), 1u);
    mixer->Update(Advance(1));
    EXPECT_EQ(StageTypes().size(), 2u);
}

TEST_F(MixerBonus, WithoutDelayTheStagesFollowOnePerUpdate)
{
    LoadLevel({"1 2 3 4", "# # # #", "# # # #"});
    // With a zero delay each update runs the next stage, and the update after type 4 ends the
    // bonus.
    const boost::shared_ptr<IBonus> mixer = Make("0");
    ASSERT_TRUE(mixer->Apply(-1));
    for (size_t stages = 2; stages <= 4; ++stages) {
        mixer->Update(Advance(1));
        EXPECT_EQ(StageTypes().size(), stages);
    }
    mixer->Update(Advance(1));
    EXPECT_FALSE(mixer->IsActive());
}

TEST_F(MixerBonus, WithNothingToChangeItEndsAtItsFirstUpdate)
{
    // Only a bomb ball and frozen chips: no chip can change, so the bonus has no stage and stops
    // at its first update.
    LoadLevel({"B 1f 2f", "# # #", "# # #"});
    const boost::shared_ptr<IBonus> mixer = Make("0.5");
    ASSERT_TRUE(mixer->Apply(-1));
    mixer->Update(Advance(1));
    EXPECT_FALSE(mixer->IsActive());
    EXPECT_TRUE(_changes->changes.empty());
}

} // namespace
