// The screen tour: the splash and loading screens, every scene of the game after the start-up
// and every dialog of each, drawn over the game's own data as a player would meet them. Each
// screen is drawn once. The screens a player opens from the main menu are reached as a player
// reaches them, by clicking through the menu's steps; a new one goes in as a Visit... function
// of its own, called from the test in the order a player meets it.

#include "screen_tour.h"

namespace {

using namespace screen_tour;

TEST_F(ScreenTour, DrawsEverySceneAndEachOfItsDialogs)
{
    StartThroughSplash();

    // The first start asks for the player's name.
    ASSERT_EQ(game->GetCurSceneId(), SCENE_MENU);
    const CAddUserDialog& name_dialog = game->GetMenuScene()->GetNewUserDialog();
    EXPECT_TRUE(RunUntil([&] { return name_dialog.GetShowState() == ovra::WIDGET_SHOWN; }));
    Capture("first_start");
    Type("Tester\r");
    const auto menu_settled = [this] { return game->GetMenuScene()->GetState() != STEP_RUNNING; };
    EXPECT_TRUE(RunUntil([&] { return !name_dialog.IsVisible() && menu_settled(); }));
    ASSERT_EQ(user_profiles_holder.Get()->GetCurUserName(), "Tester");

    Visit("menu", SCENE_MENU, MENU_ENTRY_START, menu_settled, [this] { PlayHelp(); });
    VisitIntro(); // the first adventure starts
    Visit("city", SCENE_CITY, 1);
    User().SetMode(GAME_MODE_ADVENTURE, 0);
    Visit(
        "shop", SCENE_SHOP, 0,
        [this] { return game->GetShopScene()->GetState() != SHOP_STATE_STEP; },
        [this] { PlayShop(); });

    LeaveShopToMainMenu();

    User().SetMode(GAME_MODE_ADVENTURE, 0);
    Visit(
        "game", SCENE_GAME, 0,
        [this] { return game->GetGameScene()->GetState() == GAME_STATE_PLAYING; },
        [this] { HoverHint("TimePanel", "ID_HELP", "game-help_hint"); });

    // The whole town, every epoch's constructions and the final ones built and upgraded, shown
    // as the menu shows the player's best town.
    constexpr int city_entry_best = 3;
    const CEpochsDepot& epochs = *epochs_depot_holder.Get();
    const auto build_upgraded = [](const std::string& id) {
        ASSERT_FALSE(id.empty());
        CUser::ConstructionState& state = User()._best_city.constructions[id];
        state.bought = true;
        state.upgrade = 1;
    };
    // The town at the end of each epoch: the constructions of the epochs so far built.
    for (unsigned epoch = 0; epoch < epochs.GetEpochCount(); ++epoch) {
        for (const ConstructionData& construction : epochs.GetEpoch(epoch).constructions)
            User()._best_city.constructions[construction.id].bought = true;
        // The city is entered afresh from the menu, as the menu's city button enters it; its
        // dialogs are the city's own, drawn at the end.
        ASSERT_TRUE(game->SwitchScene(SCENE_MENU, MENU_ENTRY_START));
        EXPECT_TRUE(RunUntil(menu_settled));
        ASSERT_TRUE(game->SwitchScene(SCENE_CITY, city_entry_best));
        Frames(40);
        Capture("town-epoch_" + std::to_string(epoch + 1));
    }
    ASSERT_TRUE(game->SwitchScene(SCENE_MENU, MENU_ENTRY_START));
    EXPECT_TRUE(RunUntil(menu_settled));
    for (unsigned epoch = 0; epoch < epochs.GetEpochCount(); ++epoch)
        for (const ConstructionData& construction : epochs.GetEpoch(epoch).constructions)
            build_upgraded(construction.id);
    for (const char* id : {"final_c1", "final_c2", "final_c3", "final_c4"})
        build_upgraded(epochs.FindConstruction(id).id);
    Visit("city-built", SCENE_CITY, city_entry_best);

    // The end of the game as the shop reaches it: every epoch done and three of the great works
    // standing, the last one bought. (The end of an epoch is the shop's dialog drawn above.)
    User().SetMode(GAME_MODE_ADVENTURE, 0);
    for (unsigned epoch = 0; epoch < epochs.GetEpochCount(); ++epoch) {
        for (const ConstructionData& construction : epochs.GetEpoch(epoch).constructions)
            User().BuyConstruction(construction.id);
        User().NextEpoch();
    }
    for (const char* id : {"final_c1", "final_c2", "final_c3"})
        User().BuyConstruction(id);
    Visit(
        "game_end", SCENE_SHOP, 0,
        [this] { return game->GetShopScene()->GetState() == SHOP_STATE_SHOPPING; },
        [this] {
            User().BuyConstruction("final_c4");
            EXPECT_TRUE(RunUntil([this] {
                return FullyShown<CGameCompleteDialog>(*game->GetCurScene()) != nullptr;
            })) << "no end of the game";
            Frames(40); // its sparks and confetti
            Capture("game_end-game_complete");
        });

    std::string list;
    for (const std::string& name : written)
        list += " " + name;
    std::printf("screen tour: %zu screens in %s:%s\n", written.size(), Folder().c_str(),
                list.c_str());
}

} // namespace
