// The adventure's screen tour: every screen a player meets from the first start to the end of
// the game, each reached as the game's own flow reaches it, by clicks and keys on the game's
// controls. Where the flow needs a state a new player takes hours to reach (a city of several
// epochs, the levels used up, a bonus charged), the player's data is set before the flow runs;
// the lost and won levels are played to their end with the game's debug keys.

#include "screen_tour.h"

#include "Scenes/City/construction.h"
#include "Scenes/City/constructions.h"
#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Common/info_dialog.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/adventure_dialogs.h"
#include "Scenes/Game/adventure_level_complete_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/UserEvents/user_event_depot.h"

#include "game/level_payouts.h"

#include "core/accessors.h"
#include "kernel/input.h"

namespace {

using namespace screen_tour;

constexpr int hammer_bonus = 0; // the bonus the first epoch's second construction brings

class AdventureTour : public ScreenTour {
protected:
    // The game's debug keys on, as a developer's settings turn them on.
    void SetUp() override
    {
        ScreenTour::SetUp();
        ReplaceInData("Settings/game_cfg.xml", "use_cheats=\"0\"", "use_cheats=\"1\"");
    }

    // One setting of a shipped data file changed before the game starts.
    void ReplaceInData(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = Read(file).value_or("");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        WriteData(file, text.replace(at, from.size(), to));
    }

    // A player come far, started and named, whose adventure goes on in the shop: the intro seen
    // and every tutorial met on the way.
    void StartFarAlongInTheShop()
    {
        FirstStart(false);
        CUser& user = User();
        user.SetMode(GAME_MODE_ADVENTURE, 0);
        user.StartAdventure();
        user._was_intro_shown = true;
        user_event_depot_holder.Get()->CancelTutorials();
        user._adv_cur_scene = 1;
    }

    // The first start as a player meets it: the splash and loading screens and the name asked
    // for, each drawn when `drawn`; the menu settled after it.
    void FirstStart(bool drawn)
    {
        if (drawn)
            StartThroughSplash();
        else
            StartGameThroughSplash([](const CSplashScene&) {});
        ASSERT_EQ(game->GetCurSceneId(), SCENE_MENU);
        const CAddUserDialog& name_dialog = Menu().GetNewUserDialog();
        EXPECT_TRUE(RunUntil([&] { return name_dialog.GetShowState() == ovra::WIDGET_SHOWN; }));
        if (drawn)
            Capture("first_start");
        Type("Tester\r");
        EXPECT_TRUE(RunUntil([&] { return !name_dialog.IsVisible(); }));
        ExpectMenuIn(MAIN_MENU, "the menu after the first start");
        ASSERT_EQ(user_profiles_holder.Get()->GetCurUserName(), "Tester");
    }

    static const CEpochsDepot& Epochs() { return *epochs_depot_holder.Get(); }
    CGameScene& Game() { return *game->GetGameScene(); }
    CShopScene& Shop() { return *game->GetShopScene(); }

    bool InScene(int scene) const { return game->GetCurSceneId() == scene; }
    bool Playing() { return InScene(SCENE_GAME) && Game().GetState() == GAME_STATE_PLAYING; }
    bool Shopping() { return InScene(SCENE_SHOP) && Shop().GetState() == SHOP_STATE_SHOPPING; }
    static bool Shown(const ovra::AWidget& widget)
    {
        return widget.GetShowState() == ovra::WIDGET_SHOWN;
    }
    // The scene's hint balloon that is up, if any.
    boost::shared_ptr<ovra::AWidgetContainer> HintUp()
    {
        for (const char* id :
             {"InfoHintDialog", "CityHintDialog", "GameModeHintDialog", "ArrowHintDialog"})
            if (const auto hint = game->GetCurScene()->FindChild<ovra::AWidgetContainer>(id);
                hint && Shown(*hint))
                return hint;
        return nullptr;
    }
    // Each hint the scene opens within `frames`, drawn as it comes and closed by its button.
    void CaptureHints(const std::string& name, int frames)
    {
        while (RunUntil([this] { return HintUp() != nullptr; }, frames)) {
            Frames(60); // a level's first hints come as its field swings in: drawn once it stands
            Capture(name);
            CloseHints();
            frames = 40; // the next one queued follows at once
        }
    }

    // The player's data set by the test read back as a saved game is, so that every scene shows
    // it (the town first of all).
    static void ResumeAsSaved()
    {
        CUserProfiles& profiles = *user_profiles_holder.Get();
        ASSERT_TRUE(profiles.SaveCurUser());
        ASSERT_TRUE(profiles.LoadCurUser());
    }

    // The menu's play, through the epoch selector, into the adventure where it stands.
    void PlayFromTheMenu()
    {
        ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
        const auto selector = game->GetCommonDialogs()->GetEpochSelectorDialog();
        ASSERT_TRUE(RunUntil([&] {
            return Shown(*selector) && InScene(SCENE_MENU) && Menu().GetState() == EPOCH_SELECTOR;
        })) << "no epoch selector";
        Frames(10);
        ClickControl(*selector, "ID_PLAY");
        ASSERT_TRUE(RunUntil([this] { return !InScene(SCENE_MENU); })) << "not played";
    }

    // The level won with the game's debug key; its results once counted, then on to the shop.
    void WinLevel(const std::string& name)
    {
        const auto results = Game().GetLevelCompleteDialog();
        ASSERT_TRUE(RunUntil([&] {
            CaptureHints(name + "-hint", 1); // the level's own, which a player closes first
            if (Playing())
                PressKey(ovra::KEY_F9);
            return Shown(*results);
        })) << name
            << ": no results";
        Frames(120); // the counters wind up
        Capture(name + "-complete");
        ASSERT_TRUE(RunUntil([&] {
            if (InScene(SCENE_SHOP))
                return true;
            if (Shown(*results))
                ClickControl(*results, "ID_OK");
            return false;
        })) << name
            << ": not on to the shop";
    }

    // The shop once entered and settled, its hints closed.
    void SettleInShop(const std::string& name)
    {
        ASSERT_TRUE(RunUntil([this] {
            return InScene(SCENE_SHOP) && Shop().GetState() != SHOP_STATE_STEP;
        })) << name;
        CaptureHints(name + "-hint", 20);
        ASSERT_TRUE(RunUntil([this] { return Shopping(); })) << name;
        Frames(20);
    }

    CBottomShopPanel& ShopPanel() { return *Shop().GetBottomPanel(); }

    // What the slot's plan and building cost, given to the player as levels would bring it.
    static void AffordSlot(unsigned slot)
    {
        for (int resource = 1; resource <= 4; ++resource)
            User().AddCounter(resource, Epochs().GetPlanAccessAmount(slot, resource) +
                                            Epochs().GetPrice(slot, resource));
    }

    // What a player who won each level once holds after the level, every epoch before the
    // current one built: the median wins of the payout table, each level's bonus to the
    // resource then held least, less what the buildings of the epochs before cost.
    static void HoldWhatTheLevelsPaid(int level)
    {
        const std::map<int, LevelPayout> payouts = MedianLevelPayouts();
        std::array<long, 3> held{};
        for (unsigned epoch = 0; epoch < User()._i_epoch; ++epoch)
            for (const ConstructionData& construction : Epochs().GetEpoch(epoch).constructions)
                for (const ResourceAmount& amount : construction.price)
                    if (amount.type >= 1 && amount.type <= 3)
                        held[static_cast<std::size_t>(amount.type - 1)] -= amount.amount;
        for (int won = 1; won <= level; ++won) {
            const LevelPayout& paid = payouts.count(won) ? payouts.at(won) : LevelPayout{};
            for (std::size_t r = 0; r < held.size(); ++r)
                held[r] += paid[r];
            *std::min_element(held.begin(), held.end()) += paid[3];
        }
        for (std::size_t r = 0; r < held.size(); ++r) {
            const int resource = static_cast<int>(r) + 1;
            User().AddCounter(resource, static_cast<int>(std::max(0L, held[r])) -
                                            User().GetCounter(resource));
        }
    }

    // The best town as the menu's city button shows it, then back to the menu by a click.
    void VisitBestTown(const std::string& name, const std::function<void()>& in_town = {})
    {
        ClickControl(Menu().GetTopPanel(), "ID_BEST_CITY");
        ASSERT_TRUE(RunUntil([this] { return InScene(SCENE_CITY); })) << name;
        Frames(40); // its fade in
        Capture(name);
        if (in_town)
            in_town();
        ClickAt(512, 200);
        ExpectMenuIn(MAIN_MENU, name + " left");
    }

    // The pointer over the construction until its info box is up.
    void HoverConstruction(const std::string& id, const std::string& name)
    {
        const ovra::AScene& town = *game->GetCurScene();
        const CConstructions* constructions = nullptr;
        const CInfoDialog* info = nullptr;
        for (const auto& child : town.GetChildren()) {
            if (const auto* found = dynamic_cast<const CConstructions*>(child.get()))
                constructions = found;
            if (const auto* found = dynamic_cast<const CInfoDialog*>(child.get()))
                info = found;
        }
        ASSERT_TRUE(constructions && info) << name;
        CConstruction* construction = nullptr;
        for (const auto& child : constructions->GetChildren())
            if (auto* found = dynamic_cast<CConstruction*>(child.get());
                found && found->GetId() == id)
                construction = found;
        ASSERT_TRUE(construction) << name << ": no " << id;
        // The first point of the screen, row by row, where the construction is hit.
        for (int y = 60; y < 680; y += 8)
            for (int x = 0; x < 1024; x += 8) {
                if (!construction->IsPointInside(static_cast<float>(x), static_cast<float>(y)))
                    continue;
                input->MoveTo(0, 0);
                Frames(5);
                input->MoveTo(x + 4, y + 8);
                EXPECT_TRUE(RunUntil([&] { return Shown(*info); }, 100)) << name;
                Frames(10);
                Capture(name);
                input->MoveTo(0, 0);
                Frames(10);
                return;
            }
        ADD_FAILURE() << name << ": " << id << " does not stand";
    }
};

// From the first start through the first two levels and the first shop, to the game over.
TEST_F(AdventureTour, FromTheFirstStartToTheGameOver)
{
    FirstStart(true);
    Capture("menu");
    PlayHelp();

    // The city behind the menu, as a click on it opens it; a click goes back.
    ClickAt(512, 250);
    ASSERT_TRUE(RunUntil([this] { return InScene(SCENE_CITY); })) << "no city";
    Frames(40);
    Capture("city");
    ClickAt(512, 250);
    ExpectMenuIn(MAIN_MENU, "back from the city");

    // The first adventure: the intro, the epoch selector and its play button.
    VisitIntro();
    PlayFromTheMenu();
    ASSERT_TRUE(RunUntil([this] { return InScene(SCENE_GAME); }));

    // The first level's first tutorial balloon, as the level opens it.
    EXPECT_TRUE(RunUntil([this] { return HintUp() != nullptr; })) << "no first tutorial";
    Frames(10);
    Capture("level_1-tutorial");
    CloseHints();
    CaptureHints("level_1-hint", 20);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    HoverHint("TimePanel", "ID_HELP", "level_1-help_hint");
    WinLevel("level_1");

    // The first shop: its first hint, the panel with its plan cards and their prices, the plan
    // puzzle and the help boxes over a slot. The second construction, which brings the hammer,
    // is bought with what the levels would have brought.
    SettleInShop("shop");
    Capture("shop");
    PlayShop();
    AffordSlot(1);
    User().GivePlan(Epochs().GetConstruction(1).id);
    ShopPanel().Refresh();
    Frames(5);
    ClickControl(ShopPanel(), "ID_BUY_1");
    Frames(12); // the building goes up
    Capture("shop-build");
    ASSERT_TRUE(RunUntil([this] { return Shopping(); }));
    CaptureHints("shop-hint", 20);

    // The second level brings locks, freezes and gaps, each introduced by its hint.
    ClickControl(ShopPanel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([this] { return InScene(SCENE_GAME); }));
    CaptureHints("level_2-hint", 200);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));

    // The hammer charged, as its balls charge it: its first-ready hint and its slot's note.
    const int hammer = COUNTER_FIRST_BONUS + hammer_bonus;
    User().SetResourceAvailable(hammer);
    User().AddCounter(hammer, 1000000);
    EXPECT_TRUE(RunUntil([this] { return HintUp() != nullptr; }, 200)) << "no bonus hint";
    Frames(10);
    Capture("level_2-bonus_ready");
    CloseHints();
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    Frames(10);
    HoverHint("BonusPanel", "ID_BTN_0" + std::to_string(hammer_bonus + 1), "level_2-bonus_hover");

    // The clock run out with resources to spare: extra time offered, declined, a life lost.
    User().AddCounter(1, 5000);
    const auto buy_time = Game().GetBuyExtraTimeDialog();
    const auto lives_left = Game().GetLivesLeftDialog();
    ASSERT_TRUE(RunUntil([&] {
        if (Playing())
            PressKey(ovra::KEY_PAGE_DOWN);
        CaptureHints("level_2-hint", 1); // the level's own, which come as it is played
        return Shown(*buy_time) || Shown(*lives_left);
    })) << "the clock did not run out: game state "
        << Game().GetState();
    EXPECT_TRUE(Shown(*buy_time)) << "no extra time offered for " << User().GetCounter(1) << ", "
                                  << User().GetCounter(2) << ", " << User().GetCounter(3);
    Frames(10);
    Capture("level_2-buy_extra_time");
    ClickControl(*buy_time, "ID_CANCEL");
    ASSERT_TRUE(RunUntil([&] { return Shown(*lives_left); })) << "no life lost";
    Frames(10);
    Capture("level_2-lives_left");
    ClickControl(*lives_left, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Playing(); })) << "the level not replayed";
    // The replayed level's start brings the tutorials the first try had kept for later.
    CaptureHints("level_2-hint", 40);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));

    // The last lives gone: the adventure is over, and back to the menu.
    PressKey(ovra::KEY_F8);
    const auto over = Game().GetGameOverDialog();
    ASSERT_TRUE(RunUntil([&] {
        if (Shown(*buy_time))
            ClickControl(*buy_time, "ID_CANCEL");
        return Shown(*over);
    })) << "no game over";
    Frames(10);
    Capture("level_2-game_over");
    ClickControl(*over, "ID_OK");
    ExpectMenuIn(MAIN_MENU, "the menu after the game over");
}

// The ends of the adventure, for a player whose city has come far: the build warning with the
// levels used up, the end of an epoch and the next entry without it, the town at each epoch's
// end with a construction's info box, the completed shop and the end of the game.
TEST_F(AdventureTour, TheEndsOfEpochsAndOfTheGame)
{
    StartFarAlongInTheShop(); // the first start is drawn in the tour from it
    CUser& user = User();
    const int levels = common_depot_holder.Get()->GetLevelCount(GAME_MODE_ADVENTURE);

    // The first epoch three quarters built, the last construction's plan won, the levels used
    // up: the shop warns that something can still be bought.
    const std::vector<ConstructionData>& first = Epochs().GetEpoch(0).constructions;
    for (std::size_t slot = 0; slot + 1 < first.size(); ++slot)
        user.BuyConstruction(first[slot].id);
    user.GivePlan(first.back().id);
    AffordSlot(static_cast<unsigned>(first.size() - 1));
    user._adv_n_completed_levels = static_cast<unsigned>(levels);
    ResumeAsSaved();
    PlayFromTheMenu();
    SettleInShop("shop");
    ClickControl(ShopPanel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetBuildWarningDialog()); }))
        << "no build warning";
    Frames(10);
    Capture("shop-build_warning");
    ClickControl(*Shop().GetBuildWarningDialog(), "ID_YES");
    ASSERT_TRUE(RunUntil([this] { return Shopping(); })) << "the warning not answered";

    // The epoch's last construction bought: fanfares, fireworks, the epoch's page, the epoch
    // selector for the new one, and the menu.
    user._adv_n_completed_levels = 2;
    ClickControl(ShopPanel(), "ID_BUY_" + std::to_string(first.size() - 1));
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetLeftFanfare()); })) << "no fanfare";
    Capture("shop-fanfare");
    ASSERT_TRUE(RunUntil([this] { return Shop().GetFireworks()->HasRunningFireworks(); }));
    Frames(30);
    Capture("shop-celebration");
    const auto epoch_complete = Shop().GetEpochCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(*epoch_complete); })) << "no epoch complete";
    Frames(40); // its sparks and confetti
    Capture("shop-epoch_complete");
    ClickControl(*epoch_complete, "ID_OK");
    const auto selector = game->GetCommonDialogs()->GetEpochSelectorDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(*selector); }));
    Frames(30);
    Capture("shop-new_epoch");
    ClickControl(*selector, "ID_MENU");
    ExpectMenuIn(MAIN_MENU, "the menu after the epoch");
    // The first epoch built opens the blitz, which the menu tells.
    CaptureHints("menu-hint", 40);

    // Back in the shop, the new epoch's panel and no celebration again.
    PlayFromTheMenu();
    SettleInShop("shop-epoch_2");
    EXPECT_FALSE(Shop().GetFireworks()->HasRunningFireworks());
    EXPECT_FALSE(epoch_complete->IsVisible());
    Capture("shop-epoch_2");
    for (const ConstructionData& construction : Epochs().GetEpoch(0).constructions)
        user._best_city.constructions[construction.id].bought = true;
    LeaveShopToMainMenu();

    // The town at the end of each epoch, as the menu's city button shows the best town, and a
    // construction's info box as the pointer rests on it.
    for (unsigned epoch = 0; epoch < Epochs().GetEpochCount(); ++epoch) {
        for (const ConstructionData& construction : Epochs().GetEpoch(epoch).constructions)
            user._best_city.constructions[construction.id].bought = true;
        VisitBestTown("town-epoch_" + std::to_string(epoch + 1), [&] {
            if (epoch + 1 == Epochs().GetEpochCount())
                HoverConstruction(Epochs().GetEpoch(0).constructions.front().id,
                                  "town-construction_info");
        });
    }

    // The last epoch three quarters built with levels left: its end completes the shop, and
    // the adventure goes on to the next level.
    user.SetMode(GAME_MODE_ADVENTURE, 0); // the adventure's counters, which the menu leaves
    for (unsigned epoch = 1; epoch + 1 < Epochs().GetEpochCount(); ++epoch) {
        for (const ConstructionData& construction : Epochs().GetEpoch(epoch).constructions)
            user.BuyConstruction(construction.id);
        user.NextEpoch();
    }
    const std::vector<ConstructionData>& last = Epochs().GetEpoch(user._i_epoch).constructions;
    for (std::size_t slot = 0; slot + 1 < last.size(); ++slot)
        user.BuyConstruction(last[slot].id);
    user.GivePlan(last.back().id);
    AffordSlot(static_cast<unsigned>(last.size() - 1));
    // One level left after the one the completed shop leads to.
    user._adv_level = static_cast<unsigned>(levels - 1);
    user._adv_n_completed_levels = static_cast<unsigned>(levels - 1);
    ResumeAsSaved();
    PlayFromTheMenu();
    SettleInShop("shop-last_epoch");
    Capture("shop-last_epoch");
    ClickControl(ShopPanel(), "ID_BUY_" + std::to_string(last.size() - 1));
    ASSERT_TRUE(RunUntil([&] { return Shown(*epoch_complete); })) << "no last epoch complete";
    Frames(40);
    Capture("shop-last_epoch_complete");
    ClickControl(*epoch_complete, "ID_OK");
    const auto shop_complete = Shop().GetShopCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(*shop_complete); })) << "no shop complete";
    Frames(10);
    Capture("shop-complete");
    ClickControl(*shop_complete, "ID_OK");

    // The last level won: with every level played the shop raises the great works, and the
    // end of the game follows.
    ASSERT_TRUE(RunUntil([this] { return InScene(SCENE_GAME); }));
    CaptureHints("level_last-hint", 20);
    WinLevel("level_last");
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetLeftFanfare()); })) << "no final build";
    Frames(30);
    Capture("game_end-final_build");
    ASSERT_TRUE(RunUntil(
        [this] {
            return Shop().GetGameCompleteDialog() && Shown(*Shop().GetGameCompleteDialog());
        },
        4000))
        << "no end of the game";
    Frames(40); // its sparks and confetti
    Capture("game_end");
}

// The shop of the first, second and fifth epochs for a player who won each level once and built
// every epoch before: what they hold a third of the way through the epoch's levels, against what
// its four plans and buildings ask, as the pointer over each slot shows it.
TEST_F(AdventureTour, TheShopAgainstWhatTheLevelsPaid)
{
    StartFarAlongInTheShop();
    CUser& user = User();
    const int levels = common_depot_holder.Get()->GetLevelCount(GAME_MODE_ADVENTURE);
    const int epochs = static_cast<int>(Epochs().GetEpochCount());
    for (const int epoch : {0, 1, 4}) {
        user.SetMode(GAME_MODE_ADVENTURE, 0); // the adventure's counters, which the menu leaves
        for (; static_cast<int>(user._i_epoch) < epoch; user.NextEpoch())
            for (const ConstructionData& construction :
                 Epochs().GetEpoch(user._i_epoch).constructions)
                user.BuyConstruction(construction.id);
        const int level = LevelsOfEpoch(epoch, epochs, levels).last_of_first_third;
        user._adv_level = static_cast<unsigned>(level);
        user._adv_n_completed_levels = static_cast<unsigned>(level);
        HoldWhatTheLevelsPaid(level);
        ResumeAsSaved();
        PlayFromTheMenu();
        const std::string name = "prices-epoch_" + std::to_string(epoch + 1);
        SettleInShop(name);
        Capture(name);
        for (unsigned slot = 0; slot < constructions_per_epoch; ++slot)
            HoverShopSlot(ShopPanel(), slot, name + "-slot_" + std::to_string(slot + 1));
        LeaveShopToMainMenu();
    }
}

// Every plan of every epoch as the shop opens its puzzle, for a player who holds what the plan
// asks, and as its solve button lays it out: the picture is the building the plan builds. The
// solve button comes after a second instead of half a minute, with nothing else changed.
TEST_F(AdventureTour, EveryPlanAsTheShopOpensIt)
{
    ASSERT_NO_FATAL_FAILURE(
        ReplaceInData("Settings/Scenes/Shop/shop.xml", "skip_time=\"30\"", "skip_time=\"1\""));
    StartFarAlongInTheShop();
    CUser& user = User();
    user._adv_n_completed_levels = 2;
    for (unsigned epoch = 0; epoch < Epochs().GetEpochCount(); ++epoch) {
        const std::vector<ConstructionData>& constructions =
            Epochs().GetEpoch(epoch).constructions;
        for (unsigned slot = 0; slot < constructions.size(); ++slot)
            for (int resource = 1; resource <= 4; ++resource)
                user.AddCounter(resource, Epochs().GetPlanAccessAmount(slot, resource));
        ResumeAsSaved();
        PlayFromTheMenu();
        const std::string epoch_name = "plan-epoch_" + std::to_string(epoch + 1);
        SettleInShop(epoch_name);
        for (unsigned slot = 0; slot < constructions.size(); ++slot) {
            ClickControl(ShopPanel(), "ID_GET_PLAN_" + std::to_string(slot));
            const CPlanBuildDialog* puzzle = nullptr;
            ASSERT_TRUE(RunUntil([&] { return (puzzle = FullyShown<CPlanBuildDialog>(Shop())); }))
                << epoch_name << ": no puzzle for " << constructions[slot].id;
            Frames(10);
            const std::string name = epoch_name + "-" + constructions[slot].id;
            Capture(name);
            const auto solve = puzzle->FindChild("ID_SOLVE_MINIGAME");
            const auto take = puzzle->FindChild("ID_OK");
            ASSERT_TRUE(solve && take);
            ASSERT_TRUE(RunUntil([&] { return Shown(*solve); })) << name << ": no solve button";
            ClickControl(*puzzle, "ID_SOLVE_MINIGAME");
            ASSERT_TRUE(RunUntil([&] { return Shown(*take); })) << name << ": not solved";
            Frames(30);
            Capture(name + "-solved");
            ClickControl(*puzzle, "ID_BACK");
            ASSERT_TRUE(RunUntil([&] { return !puzzle->IsVisible() && Shopping(); }));
        }
        LeaveShopToMainMenu();
        for (const ConstructionData& construction : constructions)
            user.BuyConstruction(construction.id);
        user.NextEpoch();
    }
}

} // namespace
