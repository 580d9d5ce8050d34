#include "Scenes/City/common_city.h"
#include "Scenes/City/construction.h"
#include "Scenes/City/constructions.h"
#include "Scenes/UserEvents/city_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/running_game_fixture.h"

#include <gtest/gtest.h>

namespace {

// The started game over its own data: whatever loads a player through the save tree, the city
// the scenes share shows that player's town, with no scene refreshing it.
class SaveTreeCity : public RunningGameTest {
protected:
    int ShownLevel(const std::string& id) const
    {
        auto* city = dynamic_cast<CCommonCity*>(city_depot.operator->());
        const auto construction =
            city->GetConstructions()->template GetChild<CConstruction>(id);
        return construction ? construction->GetLevel() : -2;
    }
};

TEST_F(SaveTreeCity, LoadingAPlayerShowsThatPlayersCity)
{
    StartGame();
    CUserProfiles& profiles = *user_profiles_holder.Get();
    ASSERT_TRUE(city_depot.IsValid());
    ASSERT_TRUE(profiles.AddUser("Ann", false));
    ASSERT_TRUE(profiles.SetCurUser("Ann"));
    CUser::ConstructionState& hall = user_holder.Get()->_city.constructions["e1_c2"];
    hall.bought = true;
    hall.upgrade = 1;
    ASSERT_TRUE(profiles.AddUser("Bob", false));

    ASSERT_TRUE(profiles.SetCurUser("Bob")); // Ann's town is saved, Bob's loaded
    EXPECT_EQ(ShownLevel("e1_c2"), -1) << "Bob has built nothing";
    ASSERT_TRUE(profiles.SetCurUser("Ann"));
    EXPECT_EQ(ShownLevel("e1_c2"), 1) << "Ann's building at its upgrade";
}

} // namespace
