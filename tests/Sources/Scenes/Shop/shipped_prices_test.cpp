#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/level_payouts.h"
#include "shipped_shop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// What the three fall short of the price, the bonus can make up: it goes to the least held.
bool CanPayFromWins(const LevelPayout& held, const LevelPayout& price)
{
    long short_by = 0;
    for (std::size_t r = 0; r < 3; ++r)
        short_by += std::max(0L, price[r] - held[r]);
    return short_by <= held[3];
}

// What the list asks of the three resources, added to the amounts.
void AddWhatItAsks(const std::vector<ResourceAmount>& list, LevelPayout& amounts)
{
    for (const ResourceAmount& amount : list)
        if (amount.type >= COUNTER_RESOURCE_1 && amount.type < COUNTER_SCORE)
            amounts[static_cast<std::size_t>(amount.type - COUNTER_RESOURCE_1)] += amount.amount;
}

class ShippedPrices : public ShippedShopTest {};

// The epochs share the adventure's levels out evenly. A player who wins each level once, paid
// the median of the measured wins, can build every epoch by its last level, all the epochs
// before it paid for, and holds what each of its plans asks to open by then; and cannot build
// it by the end of the first third of its levels. A plan costs nothing: it opens to a player who
// holds its amounts.
TEST_F(ShippedPrices, EachEpochIsBuiltByItsLastLevelAndNotByItsFirstThird)
{
    const std::map<int, LevelPayout> payouts = MedianLevelPayouts();
    const CEpochsDepot& epochs = *epochs_depot_holder.Get();
    const int levels = common_depot_holder.Get()->GetLevelCount(GAME_MODE_ADVENTURE);
    const int epoch_count = static_cast<int>(epochs.GetEpochCount());
    ASSERT_GT(epoch_count, 0);
    ASSERT_EQ(static_cast<int>(payouts.size()), levels) << "a row for every adventure level";

    const auto paid_by = [&](int last_level) {
        LevelPayout paid{};
        for (int level = 1; level <= last_level; ++level)
            for (std::size_t r = 0; r < paid.size(); ++r)
                paid[r] += payouts.at(level)[r];
        return paid;
    };
    LevelPayout asked{};
    for (int e = 0; e < epoch_count; ++e) {
        SCOPED_TRACE("epoch " + std::to_string(e + 1));
        const EpochLevels own = LevelsOfEpoch(e, epoch_count, levels);
        for (const ConstructionData& construction : epochs.GetEpoch(e).constructions) {
            LevelPayout opens = asked;
            AddWhatItAsks(construction.plan_access, opens);
            EXPECT_TRUE(CanPayFromWins(paid_by(own.last), opens)) << construction.id << "'s plan";
        }
        for (const ConstructionData& construction : epochs.GetEpoch(e).constructions)
            AddWhatItAsks(construction.price, asked);
        EXPECT_TRUE(CanPayFromWins(paid_by(own.last), asked)) << "by level " << own.last;
        EXPECT_FALSE(CanPayFromWins(paid_by(own.last_of_first_third), asked))
            << "by level " << own.last_of_first_third;
    }
}

} // namespace
