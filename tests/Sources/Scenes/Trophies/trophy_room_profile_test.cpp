#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Trophies/gui_trophy.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/started_game_fixture.h"

#include <gtest/gtest.h>

namespace {

class TrophyRoomProfile : public StartedGameTest {};

// The room's state goes with the player's profile: what one player's room has shown comes back
// when that player is loaded again, and a trophy the game no longer has is kept and shown as
// nothing.
TEST_F(TrophyRoomProfile, TheRoomsStateComesBackWithThePlayer)
{
    StartGame(20);
    CUserProfiles& profiles = *user_profiles_holder.Get();
    ASSERT_TRUE(profiles.AddUser("Ann", true));
    ASSERT_TRUE(profiles.AddUser("Bob", true));
    ASSERT_TRUE(profiles.SetCurUser("Ann"));
    const boost::shared_ptr<CTrophyRoomDialog> room = game->GetCommonDialogs()->GetTrophyRoomDialog();
    ASSERT_TRUE(room);
    TrophyRoomState& state = room->GetSavedState();
    state._trophies_state["TROPHY_STEADY"] = true;
    state._trophies_state["TROPHY_RETIRED"] = true;
    state._sent_logins = {"ann"};
    ASSERT_TRUE(profiles.SetCurUser("Bob")); // saves Ann's game
    EXPECT_FALSE(room->GetSavedState()._trophies_state["TROPHY_STEADY"]);
    EXPECT_TRUE(room->GetSavedState()._sent_logins.empty());
    ASSERT_TRUE(profiles.SetCurUser("Ann"));
    EXPECT_TRUE(room->GetSavedState()._trophies_state["TROPHY_STEADY"]);
    EXPECT_TRUE(room->GetSavedState()._trophies_state["TROPHY_RETIRED"]);
    EXPECT_EQ(room->GetSavedState()._sent_logins, std::vector<std::string>{"ann"});
    EXPECT_TRUE(room->GetChild<CGuiTrophy>("TROPHY_STEADY")->IsEnabled());
    EXPECT_FALSE(room->GetChild<CGuiTrophy>("TROPHY_LONG_MATCH")->IsEnabled());
}

} // namespace
