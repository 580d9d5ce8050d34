/*
 * BuildTownUpToTheHammer buys the first epoch's first two constructions and charges the first
 * bonus counter. ProfilesFileOfOnePlayer starts the whole engine in-process from the staged data
 * folder, with a temporary data home, and runs every start-up step. It then makes one player
 * current, lets the caller shape them and saves them. Finally it stops the game, shuts down the
 * engine, restores the working folder and returns the saved file's bytes.
 */
#include "game/test_players.h"

#include "Scenes/Shop/epochs_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"
#include "game_engine_fixture.h"
#include "scoped_temp_folder.h"
#include "staged_data.h"
#include "stepped_loop.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/engine.h"
#include "kernel/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

void BuildTownUpToTheHammer(CUser& user, int charge)
{
    user.BuyConstruction("e1_c1");
    user.BuyConstruction("e1_c2");
    // The charge is added even when the hammer is missing, because the expectation only records a
    // failure and does not stop the call.
    EXPECT_TRUE(user.IsResourceAvailable(COUNTER_FIRST_BONUS)) << "the town brought no hammer";
    user.AddCounter(COUNTER_FIRST_BONUS, charge);
}

std::string ProfilesFileOfOnePlayer(const std::string& name,
                                    const std::function<void(CUser&)>& shape)
{
    const scoped_temp_folder home;
    // The save folder lands under the temporary home, which is removed on return, so the file is
    // read before the function ends.
    const scoped_env data_home("XDG_DATA_HOME", home.path().c_str());
    const std::filesystem::path previous_folder = std::filesystem::current_path();
    std::filesystem::current_path(StagedDataFolder());
    ovra::InitEngine(EngineDescForTest(MakeGameEngineDesc()));
    RegisterGameControls(*ovra::engine::controls.get());
    const std::string path = std::string(ovra::kernel::store->GetSaveFolder()) + "profiles.xml";
    bool saved = false;
    {
        SteppedLoop loop;
        CGame game;
        for (int step = 0; step < game.GetStepCount(); ++step)
            game.InitStep(step);
        // The constructions a player buys are those of the game's epochs, which the shop reads.
        if (!epochs_depot_holder.Get())
            CreateEpochsDepot("Settings/Scenes/Shop/epochs.xml");
        CUserProfiles* profiles = user_profiles_holder.Get();
        // A failure to add the player, make them current or save them leaves saved false, and the
        // function then returns an empty string.
        if (profiles && profiles->AddUser(name, false) && profiles->SetCurUser(name)) {
            shape(*user_holder.Get());
            saved = profiles->SaveCurUser();
        }
        game.Stop();
    }
    DestroyUserProfiles();
    ovra::ShutdownEngine();
    std::filesystem::current_path(previous_folder);
    EXPECT_TRUE(saved) << "the player " << name << " was not saved";
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return saved ? bytes.str() : std::string();
}
