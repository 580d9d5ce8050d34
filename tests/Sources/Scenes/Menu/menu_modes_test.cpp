#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"
#include "screen_fader.h"

#include "menu_scene_fixture.h"

#include "gui/controls/button.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/input.h"
#include "objects/label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The main menu with one player, "Tester", whose progress the test sets before entering it.
class MenuModes : public MenuScene {
protected:
    void SetUp() override
    {
        MenuScene::SetUp();
        StartWithPlayers({"Tester"});
        // The epochs come with the shop; the adventure's selector needs them.
        if (!epochs_depot_holder.Get())
            CreateEpochsDepot("Settings/Scenes/Shop/epochs.xml");
    }
    void ExpectScene(int scene)
    {
        EXPECT_TRUE(RunUntil([&] { return game->GetCurSceneId() == scene; }))
            << "scene " << game->GetCurSceneId();
    }
    // The player's progress as the last save left it: what a kill now would keep.
    static void ReloadSavedPlayer() { ASSERT_TRUE(Profiles().LoadCurUser()); }

    // The menu's top panel, or its bottom one.
    const ovra::AWidgetContainer& Panel(bool top) const
    {
        if (top)
            return Menu().GetTopPanel();
        return Menu().GetBottomPanel();
    }
    // The modes opened, their buttons seen, and the menu entered.
    void EnterWithTheModesOpen()
    {
        User()._trn_is_enabled = User()._blz_is_enabled = true;
        User()._was_menu_tourney_button_shown = User()._was_menu_blitz_button_shown = true;
        Enter();
    }
    CCommonDialogs& Common() const { return *game->GetCommonDialogs(); }
    CEpochSelectorDialog& Selector() const { return *Common().GetEpochSelectorDialog(); }
    bool IntroShown() const
    {
        return Common().GetIntroDialog() && Common().GetIntroDialog()->IsVisible();
    }
    // Runs until the epoch selector is open, skipping an intro with Escape; whether one showed.
    bool RunToSelector()
    {
        bool intro = false;
        EXPECT_TRUE(RunUntil([&] {
            if (IntroShown()) {
                intro = true;
                PressKey(ovra::KEY_ESCAPE);
            }
            return Menu().GetState() == EPOCH_SELECTOR;
        })) << "state " << Menu().GetState();
        return intro;
    }
    bool PanelsShown() const
    {
        return Shown(Menu().GetTopPanel()) && Shown(Menu().GetBottomPanel());
    }
    // An adventure that came to its end, failed or completed, with none started since.
    static void FinishAdventure(bool completed)
    {
        User().StartAdventure();
        User()._adv_is_started = false;
        User()._adv_is_finished = true;
        User()._adv_is_completed = completed;
    }
};

// Each mode's dialog opens over the hidden menu and closes back to it; the dialogs are built
// for the visit and dropped after it, and no mode is left set in the menu.
TEST_F(MenuModes, ModeDialogsOpenAndCloseAndLeaveNoMode)
{
    struct Case {
        const char* name;
        bool top_panel;
        const char* button;
        MenuSceneState state;
        int mode_while_open;
        std::function<boost::shared_ptr<ovra::CGuiDialog>(const CMenuScene&)> dialog;
    };
    const Case cases[] = {
        {"tourney", false, "ID_TOURNEY", TOURNEY, GAME_MODE_TOURNEY,
         [](const CMenuScene& menu) { return menu.GetTourneyDialog(); }},
        {"blitz", false, "ID_BLITZ", BLITZ, GAME_MODE_BLITZ,
         [](const CMenuScene& menu) { return menu.GetBlitzDialog(); }},
        {"extras", true, "ID_EXTRAS", EXTRAS, GAME_MODE_NONE,
         [](const CMenuScene& menu) { return menu.GetExtrasDialog(); }},
    };
    EnterWithTheModesOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ovra::AWidgetContainer& panel = Panel(c.top_panel);
        ClickControl(panel, c.button);
        Expect(c.state);
        const boost::shared_ptr<ovra::CGuiDialog> dialog = c.dialog(Menu());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(Shown(*dialog));
        EXPECT_FALSE(Menu().GetTopPanel().IsVisible() || Menu().GetBottomPanel().IsVisible());
        EXPECT_EQ(User()._game_mode, c.mode_while_open);

        ClickControl(*dialog, "ID_BACK");
        Expect(MAIN_MENU);
        EXPECT_FALSE(c.dialog(Menu())) << "dropped on the way back, built anew the next time";
        EXPECT_FALSE(dialog->GetParent());
        EXPECT_TRUE(PanelsShown());
        EXPECT_EQ(User()._game_mode, GAME_MODE_NONE);
    }
}

// Whether the ended adventure failed or was completed, its dialog's back leads to the menu,
// and the adventure is left as it was.
TEST_F(MenuModes, BackFromEitherRestartDialogReturnsToTheMenu)
{
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "failed");
        FinishAdventure(completed);
        Enter();
        ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
        const CAdventureRestartDialog& dialog =
            completed ? Menu().GetRestartCompleteDialog() : Menu().GetRestartFailDialog();
        ASSERT_TRUE(RunUntil([&] { return Shown(dialog); }));
        EXPECT_FALSE(completed ? Menu().GetRestartFailDialog().IsVisible()
                               : Menu().GetRestartCompleteDialog().IsVisible());
        ClickControl(dialog, "ID_BACK");
        Expect(MAIN_MENU);
        EXPECT_FALSE(dialog.IsVisible());
        EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);
        EXPECT_TRUE(PanelsShown());
        EXPECT_FALSE(User()._adv_is_started);
        EXPECT_EQ(User()._game_mode, GAME_MODE_NONE);
        game->SwitchScene(SCENE_CITY, 1); // away, to enter afresh
    }
}

// The first adventure is started and saved at once, the intro plays over black until Escape,
// then the epoch selector opens. Its back returns to the menu with no mode; the adventure then
// goes on without the intro, and the selector's play leaves for the game in the adventure.
TEST_F(MenuModes, TheFirstAdventureStartsWithTheIntroAndGoesOnFromTheSelector)
{
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] { return IntroShown(); }));
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 255);
    User()._adv_is_started = false;
    ReloadSavedPlayer();
    EXPECT_TRUE(User()._adv_is_started) << "saved when it started";
    EXPECT_TRUE(User()._was_intro_shown);

    PressKey(ovra::KEY_ESCAPE);
    Expect(EPOCH_SELECTOR);
    EXPECT_TRUE(Shown(Selector()));
    EXPECT_FALSE(Common().GetIntroDialog()) << "dropped once over";
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 0);
    EXPECT_EQ(User()._game_mode, GAME_MODE_ADVENTURE);

    ClickControl(Selector(), "ID_BACK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Selector().IsVisible());
    EXPECT_TRUE(PanelsShown());
    EXPECT_EQ(User()._game_mode, GAME_MODE_NONE);
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 0);

    ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
    EXPECT_FALSE(RunToSelector());
    ClickControl(Selector(), "ID_PLAY");
    ExpectScene(SCENE_GAME);
    EXPECT_EQ(User()._game_mode, GAME_MODE_ADVENTURE);
    EXPECT_FALSE(Selector().IsVisible());
}

// A failed adventure's restart goes back to the start of its epoch, saved at once, and on to
// the selector without the intro.
TEST_F(MenuModes, RestartingAFailedEpochGoesToTheSelectorWithoutTheIntro)
{
    FinishAdventure(false);
    User()._adv_start_epoch_level = 1;
    User()._adv_level = 7;
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] { return Shown(Menu().GetRestartFailDialog()); }));
    ClickControl(Menu().GetRestartFailDialog(), "ID_RESTART");
    EXPECT_FALSE(RunToSelector());
    EXPECT_EQ(User()._adv_level, 1u);
    User()._adv_level = 7;
    ReloadSavedPlayer();
    EXPECT_EQ(User()._adv_level, 1u) << "saved when it restarted";
}

// A new game after an ended adventure shows the intro only to a player who has not seen it,
// and is saved at once.
TEST_F(MenuModes, ANewGameShowsTheIntroOnlyToAPlayerWhoHasNotSeenIt)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "not seen");
        FinishAdventure(true);
        User()._was_intro_shown = seen;
        Enter();
        ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
        ASSERT_TRUE(RunUntil([this] { return Shown(Menu().GetRestartCompleteDialog()); }));
        ClickControl(Menu().GetRestartCompleteDialog(), "ID_NEWGAME");
        EXPECT_EQ(RunToSelector(), !seen);
        EXPECT_TRUE(User()._was_intro_shown);
        User()._adv_is_started = false;
        ReloadSavedPlayer();
        EXPECT_TRUE(User()._adv_is_started) << "saved when it started";
        ClickControl(Selector(), "ID_BACK");
        Expect(MAIN_MENU);
        game->SwitchScene(SCENE_CITY, 1);
    }
}

// With every epoch done the selector is skipped: play leaves for the game under black.
TEST_F(MenuModes, WithEveryEpochDonePlayGoesStraightIntoTheGame)
{
    User().StartAdventure();
    User()._was_intro_shown = true;
    User()._i_epoch = epochs_depot_holder.Get()->GetEpochCount();
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
    bool selector = false;
    EXPECT_TRUE(RunUntil([&] {
        selector = selector || Selector().IsVisible();
        return game->GetCurSceneId() == SCENE_GAME;
    }));
    EXPECT_FALSE(selector);
    EXPECT_EQ(User()._game_mode, GAME_MODE_ADVENTURE);
}

// Each dialog a mode's menu opens over itself dims the menu below it: a point of the menu beside
// the dialog (its back button) is darker while the dialog is up than before it opened.
TEST_F(MenuModes, EveryDialogOverAModeMenuDimsTheMenu)
{
    using Dialog = boost::shared_ptr<ovra::CGuiDialogEx>;
    struct Case {
        const char* name;
        std::function<void(CUser&)> given; // what the player has done that opens the dialog
        bool top_panel;
        const char* mode_button;
        MenuSceneState state;
        const char* menu_button; // on the mode's menu, opening the dialog
        std::function<boost::shared_ptr<ovra::CGuiDialog>(const CMenuScene&)> menu;
        std::function<Dialog(const CMenuScene&)> dialog;
    };
    const auto tourney = [](const CMenuScene& menu) { return menu.GetTourneyDialog(); };
    const auto blitz = [](const CMenuScene& menu) { return menu.GetBlitzDialog(); };
    const auto blitz_with_a_cup = [](CUser& user) {
        user._blitz[BLITZ_DIFFICULTY_EASY].was_help_shown = true;
        user._blitz[BLITZ_DIFFICULTY_EASY].save_point = 0;
    };
    const Case cases[] = {
        {"the tourney's bonus to start with",
         [](CUser& user) {
             user._trn_max_avail_level = static_cast<unsigned>(
                 tourney_depot_holder.Get()->GetLevelId("TOURNEY_LEVEL_0_00"));
             user._was_resource_avail_levels[COUNTER_FIRST_BONUS] = 1;
         },
         false, "ID_TOURNEY", TOURNEY, "TOURNEY_LEVEL_00", tourney,
         [](const CMenuScene& menu) { return menu.GetTourneyStartLevelDialog(); }},
        {"the blitz rules", [](CUser&) {}, false, "ID_BLITZ", BLITZ, "ID_PLAY_LOW", blitz,
         [](const CMenuScene& menu) { return menu.GetBlitzHelpDialog(); }},
        {"the blitz start from a cup", blitz_with_a_cup, false, "ID_BLITZ", BLITZ, "ID_PLAY_LOW",
         blitz, [](const CMenuScene& menu) { return menu.GetBlitzStartDialog(); }},
        {"the blitz run in play",
         [&](CUser& user) {
             blitz_with_a_cup(user);
             user.StartPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY);
         },
         false, "ID_BLITZ", BLITZ, "ID_PLAY_LOW", blitz,
         [](const CMenuScene& menu) { return menu.GetBlitzContinueDialog(); }},
        {"the extras' play denied", [](CUser&) {}, true, "ID_EXTRAS", EXTRAS, "ID_PLAY",
         [](const CMenuScene& menu) { return menu.GetExtrasDialog(); },
         [](const CMenuScene& menu) { return menu.GetExtrasPlayDeniedDialog(); }},
    };
    EnterWithTheModesOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.given(User());
        const ovra::AWidgetContainer& panel = Panel(c.top_panel);
        ClickControl(panel, c.mode_button);
        Expect(c.state);
        const boost::shared_ptr<ovra::CGuiDialog> menu = c.menu(Menu());
        ASSERT_TRUE(menu);
        const ovra::core::rect back = menu->GetChild("ID_BACK")->GetBounds();
        // A quarter into the button's face, beside its word.
        const int x = static_cast<int>(back.left + (back.right - back.left) / 8);
        const int y = static_cast<int>((back.top + back.bottom) / 2);
        const uint32_t lit = Drawn(x, y);

        ClickControl(*menu, c.menu_button);
        const Dialog dialog = c.dialog(Menu());
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(RunUntil([&] { return Shown(*dialog) && !Menu().GetDimFader().IsFading(); }));
        const ovra::core::rect over = dialog->GetChild("ID_PLATE")->GetBounds();
        ASSERT_TRUE(Beside(over, x, y)) << "the point lies beside the dialog";
        ExpectDimmed(x, y, lit);
        ClickControl(*dialog, "ID_BACK");
        Expect(c.state);
        ClickControl(*menu, "ID_BACK");
        Expect(MAIN_MENU);
    }
}

// With a run in play and a cup reached, starting over asks where from in a dialog over the
// question to go on; its own buttons answer it, and its back closes both back to the blitz menu.
TEST_F(MenuModes, TheBlitzStartOverTheRunInPlayAnswersItsOwnButtons)
{
    User()._blz_is_enabled = User()._was_menu_blitz_button_shown = true;
    CUser::BlitzData& easy = User()._blitz[BLITZ_DIFFICULTY_EASY];
    easy.was_help_shown = true;
    easy.save_point = 0;
    User().StartPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY);
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_BLITZ");
    Expect(BLITZ);
    ClickControl(*Menu().GetBlitzDialog(), "ID_PLAY_LOW");
    const CBlitzContinueDialog& resume = *Menu().GetBlitzContinueDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(resume); }));
    ClickControl(resume, "ID_REPLAY");
    const CBlitzStartDialog& start = *Menu().GetBlitzStartDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(start); }));
    EXPECT_TRUE(Shown(resume)) << "the question stays under it";
    EXPECT_GT(start.GetOrder(), Menu().GetDimFader().GetOrder());
    EXPECT_GT(Menu().GetDimFader().GetOrder(), resume.GetOrder()) << "the question is dimmed";
    ClickControl(start, "ID_BACK");
    Expect(BLITZ);
    EXPECT_FALSE(start.IsVisible() || resume.IsVisible());
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);
    EXPECT_EQ(User()._game_mode, GAME_MODE_BLITZ);
}

// A player who never had a bonus starts a tourney level at once, playing for no bonus.
TEST_F(MenuModes, ATourneyLevelWithoutBonusesStartsAtOnce)
{
    User()._trn_is_enabled = User()._was_menu_tourney_button_shown = true;
    const int first_level = tourney_depot_holder.Get()->GetLevelId("TOURNEY_LEVEL_0_00");
    User()._trn_max_avail_level = static_cast<unsigned>(first_level);
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_TOURNEY");
    Expect(TOURNEY);
    // The first slot, whose lock is gone for an open level.
    ClickControl(*Menu().GetTourneyDialog(), "TOURNEY_LEVEL_00");
    EXPECT_EQ(Menu().GetTourneyDialog()->GetChosenLevel(), first_level);
    ExpectScene(SCENE_GAME);
    EXPECT_FALSE(Menu().GetTourneyStartLevelDialog()->IsVisible());
    EXPECT_EQ(User()._game_mode, GAME_MODE_TOURNEY);
    EXPECT_EQ(User()._trn_level, first_level);
    EXPECT_EQ(User()._trn_resource_type, 0);
}

// The help of a blitz difficulty shows until its play was pressed once, which is saved; back
// from the game the blitz menu returns, and the level in play is offered to go on.
TEST_F(MenuModes, TheBlitzHelpShowsUntilItsPlayWasPressed)
{
    User()._blz_is_enabled = User()._was_menu_blitz_button_shown = true;
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_BLITZ");
    Expect(BLITZ);
    ClickControl(*Menu().GetBlitzDialog(), "ID_PLAY_LOW");
    ASSERT_TRUE(RunUntil([this] { return Shown(*Menu().GetBlitzHelpDialog()); }));
    ClickControl(*Menu().GetBlitzHelpDialog(), "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetBlitzHelpDialog()->IsVisible(); }));
    User()._blitz[BLITZ_DIFFICULTY_EASY].was_help_shown = false;
    ReloadSavedPlayer();
    EXPECT_TRUE(User()._blitz[BLITZ_DIFFICULTY_EASY].was_help_shown) << "saved when pressed";
    ExpectScene(SCENE_GAME);
    EXPECT_EQ(User()._game_mode, GAME_MODE_BLITZ);
    EXPECT_EQ(User()._blz_difficulty, BLITZ_DIFFICULTY_EASY);

    ASSERT_TRUE(game->SwitchScene(SCENE_MENU, MENU_ENTRY_FROM_GAME));
    Expect(BLITZ);
    ClickControl(*Menu().GetBlitzDialog(), "ID_PLAY_LOW");
    ASSERT_TRUE(RunUntil([this] { return Shown(*Menu().GetBlitzContinueDialog()); }));
    EXPECT_FALSE(Menu().GetBlitzHelpDialog()->IsVisible());
    ClickControl(*Menu().GetBlitzContinueDialog(), "ID_BACK");
    Expect(BLITZ);
    EXPECT_FALSE(Menu().GetBlitzContinueDialog()->IsVisible());
}

// The extras' play is denied, changing nothing, until the adventure was once completed; then
// the extras start, saved at once. Their pages replace the dialog and give it back; the denial
// dims the dialog under it.
TEST_F(MenuModes, ExtrasPlayWaitsForACompletedAdventure)
{
    Enter();
    ClickControl(Menu().GetTopPanel(), "ID_EXTRAS");
    Expect(EXTRAS);
    const boost::shared_ptr<CExtrasDialog> extras = Menu().GetExtrasDialog();
    ClickControl(*extras, "ID_DEV_DIARY");
    // The pages come out of black, which takes no clicks until it is gone.
    ASSERT_TRUE(RunUntil([this] {
        return Shown(*Menu().GetExtrasDiaryDialog()) && Menu().GetBlackFader().GetAlpha() == 0;
    }));
    EXPECT_FALSE(extras->IsVisible());
    ClickControl(*Menu().GetExtrasDiaryDialog(), "ID_BACK");
    Expect(EXTRAS);
    EXPECT_TRUE(Shown(*extras));
    EXPECT_FALSE(Menu().GetExtrasDiaryDialog()->IsVisible());

    // The extras' own back button, which the notice leaves in view, darkens under it.
    const ovra::core::rect extras_back = extras->GetChild("ID_BACK")->GetBounds();
    const int back_x = static_cast<int>(extras_back.left + 4);
    const int back_y = static_cast<int>((extras_back.top + extras_back.bottom) / 2);
    const uint32_t lit = Drawn(back_x, back_y);
    ClickControl(*extras, "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] {
        return Shown(*Menu().GetExtrasPlayDeniedDialog()) && !Menu().GetDimFader().IsFading();
    }));
    ExpectDimmed(back_x, back_y, lit);
    // The word on the button is the button's own: a click on it answers as one beside it.
    const auto back = Menu().GetExtrasPlayDeniedDialog()->GetChild<ovra::CGuiButton>("ID_BACK");
    ASSERT_TRUE(back && back->GetCaption());
    back->GetCaption()->UpdateBounds();
    const ovra::core::rect word = back->GetCaption()->GetBounds();
    ClickAt(static_cast<int>(word.left + 4), static_cast<int>((word.top + word.bottom) / 2));
    Expect(EXTRAS);
    EXPECT_FALSE(User()._ext_is_started);
    EXPECT_EQ(User()._game_mode, GAME_MODE_NONE);
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);

    User()._adv_was_completed = true;
    ClickControl(*extras, "ID_PLAY");
    ExpectScene(SCENE_GAME);
    EXPECT_EQ(User()._game_mode, GAME_MODE_EXTRAS);
    User()._ext_is_started = false;
    ReloadSavedPlayer();
    EXPECT_TRUE(User()._ext_is_started) << "saved when they started";
}

} // namespace
