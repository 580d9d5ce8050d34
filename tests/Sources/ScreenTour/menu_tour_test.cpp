// The screen tour of the main menu's own dialogs, the trophy room and the tourney, blitz and
// extras menus with their dialogs and fields. Every screen is reached as a player reaches it:
// clicks, keys and the pointer's rest on the game's own controls. A dialog that only a condition
// opens (a save that fails, a players' file of a newer build, players only the backup holds, an
// adventure that ended) gets the condition first: the player's progress, the save file's fault
// switch, or the save folder as the next start finds it; the game is then quit by its own exit
// and started again where a start is what opens the dialog.

#include "screen_tour.h"

#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "User/profiles_file.h"

#include "screen_fader.h"

#include "engine/engine.h"

#include <fstream>
#include <limits>

namespace {

using namespace screen_tour;

constexpr int kEnter = 13;

class MenuTour : public ScreenTour {
protected:
    // The game started as the program starts it, over the save folder as it is now.
    void Start()
    {
        StartGameThroughSplash([](const CSplashScene&) {});
        ASSERT_EQ(game->GetCurSceneId(), SCENE_MENU);
    }

    // The first start, the player's name typed as a new player types it.
    void StartAsNewPlayer()
    {
        Start();
        ExpectMenuIn(NEW_USER, "the first start");
        Type("Tester\r");
        ExpectMenuIn(MAIN_MENU, "the first player named");
        ASSERT_EQ(user_profiles_holder.Get()->GetCurUserName(), "Tester");
    }

    // Quit by the exit dialog's OK, as a player quits; the game ends as the program ends it,
    // saving the player.
    void Quit()
    {
        ClickControl(Menu().GetBottomPanel(), "ID_EXIT");
        ASSERT_TRUE(RunUntil([this] { return IsUp(Menu().GetExitDialog()); })) << "no exit";
        Frames(20);
        ClickControl(Menu().GetExitDialog(), "ID_OK");
        EndTheProgram();
    }

    // The program's end, once the game asked for it.
    void EndTheProgram()
    {
        ASSERT_TRUE(RunUntil([this] { return game_over; }, 200)) << "the game did not end";
        game->Stop();
        game.reset();
        input.reset();
        loop.reset();
        DestroyUserProfiles();
        ovra::ShutdownEngine();
    }

    static bool IsUp(const ovra::AWidget& dialog)
    {
        return dialog.GetShowState() == ovra::WIDGET_SHOWN;
    }

    // The button pressed, then the menu settled in the state its answer leads to.
    void Press(const ovra::AWidgetContainer& dialog, const char* button, MenuSceneState state,
               const std::string& name)
    {
        ClickControl(dialog, button);
        ExpectMenuIn(state, name);
    }

    // The button pressed and the screen it opens captured once the menu is in the state.
    void PressAndCapture(const ovra::AWidgetContainer& dialog, const char* button,
                         MenuSceneState state, const std::string& name)
    {
        Press(dialog, button, state, name);
        Capture(name);
    }

    // The dialog up, waited for while the menu's step runs, and captured.
    void CaptureOnceUp(const ovra::AWidget& dialog, const std::string& name)
    {
        EXPECT_TRUE(RunUntil([&] { return IsUp(dialog); })) << name << " did not open";
        Frames(20); // the dim under it settles
        Capture(name);
    }

    // The pointer resting on a control until the note it opens is up: the hint of the dialog
    // `hinting` when given, else the control's own note after its hold and fade.
    void Hover(const ovra::AWidget& control, const std::string& name,
               ovra::CGuiDialog* hinting = nullptr)
    {
        const ovra::core::rect bounds = control.GetBounds();
        input->MoveTo(static_cast<int>((bounds.left + bounds.right) / 2),
                      static_cast<int>((bounds.top + bounds.bottom) / 2));
        if (hinting) {
            EXPECT_TRUE(RunUntil([&] {
                const auto& hint = hinting->GetHinter().GetHint();
                return hint && IsUp(*hint);
            })) << name
                << ": no hint";
        } else {
            Frames(40);
        }
        Capture(name);
        input->MoveTo(0, 0);
        Frames(10);
    }

    // The name in the add dialog confirmed by Enter, as a key and as the field's character.
    void ConfirmTheName()
    {
        PressKey(kEnter);
        Type("\r");
    }

    std::string SavedFile(const std::string& name) const
    {
        return Read(SavePath(name)).value_or("");
    }
    void PutInSaveFolder(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(SavePath(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    // The players of the saved players' file.
    ProfilesImage SavedPlayers() const
    {
        const std::string file = SavedFile("profiles.xml");
        return ReadBinaryProfiles({file.begin(), file.end()});
    }

    // A player who has won two trophies, opened the tourney and the blitz and met bonuses in
    // the adventure.
    static void GiveProgress()
    {
        CUser& user = User();
        for (const char* won : {"TROPHY_LONG_MATCH", "TROPHY_FIRST_BUILDING"})
            user.AddTrophy(won, {});
        user._trn_is_enabled = user._blz_is_enabled = true;
        user._trn_max_avail_level =
            static_cast<unsigned>(tourney_depot_holder.Get()->GetLevelId("TOURNEY_LEVEL_0_00"));
        for (const int bonus : {0, 1}) // the hammer and the bomb
            user._was_resource_avail_levels[static_cast<size_t>(COUNTER_FIRST_BONUS + bonus)] = 1;
    }

    // The trophy room as the top panel's cup opens it, with the cups won so far and those not,
    // and the note over a won cup and over one still to win under the pointer.
    void VisitTrophyRoom()
    {
        PressAndCapture(Menu().GetTopPanel(), "ID_TROPHY_ROOM", TROPHY_ROOM, "trophy_room");
        const boost::shared_ptr<CTrophyRoomDialog> room =
            game->GetCommonDialogs()->GetTrophyRoomDialog();
        const auto won = room->FindChild<CGuiTrophy>("TROPHY_LONG_MATCH");
        const auto unwon = room->FindChild<CGuiTrophy>("TROPHY_STEADY");
        ASSERT_TRUE(won && unwon);
        EXPECT_TRUE(RunUntil([&] { return !won->IsAppearing(); })) << "the won cups appear";
        Hover(*won, "trophy_room-hover_won");
        Hover(*unwon, "trophy_room-hover_unwon");
        Press(*room, "ID_BACK", MAIN_MENU, "out of the trophy room");
    }

    // The mode's field as its menu starts it, once play runs, and its pause dialog; `leave`
    // leaves the level from there, back to the mode's menu in `state`.
    void PlayModeField(const std::string& name, MenuSceneState state,
                       const std::function<void(CPauseDialog&)>& leave)
    {
        const auto playing = [this] {
            return game->GetCurSceneId() == SCENE_GAME &&
                   game->GetGameScene()->GetState() == GAME_STATE_PLAYING;
        };
        // The first game of a mode may open a hint first, which a player closes.
        for (int wait = 0; wait < 40 && !playing(); ++wait) {
            RunUntil(playing, 100);
            if (game->GetCurSceneId() == SCENE_GAME)
                CloseHints();
        }
        ASSERT_TRUE(playing()) << name << " does not play";
        Frames(40);
        Capture(name + "-game");
        CPauseDialog& pause = OpenPause(name);
        Capture(name + "-game-pause");
        leave(pause);
        ExpectMenuIn(state, name + " back from its game");
    }

    // The tourney: its menu listing the player among the rivals; the bonus to take into a level,
    // over the menu it dims, with a bonus's name under the pointer; its first level's field and
    // the question that leaves the level, over the pause dialog it dims.
    void VisitTourney()
    {
        PressAndCapture(Menu().GetBottomPanel(), "ID_TOURNEY", TOURNEY, "tourney");
        const boost::shared_ptr<CTourneyDialog> tourney = Menu().GetTourneyDialog();
        ClickControl(*tourney, "TOURNEY_LEVEL_00");
        const CTourneyStartLevelDialog& start = *Menu().GetTourneyStartLevelDialog();
        CaptureOnceUp(start, "tourney-start_level");
        Hover(*start.GetChild("ID_HAMMER"), "tourney-start_level-bonus_hint",
              Menu().GetTourneyStartLevelDialog().get());
        ClickControl(start, "ID_HAMMER");
        ClickControl(start, "ID_OK");
        PlayModeField("tourney", TOURNEY, [this](CPauseDialog& pause) {
            ClickControl(pause, "ID_TOURNEY");
            const auto& question = game->GetGameScene()->GetTourneyDialogs().cancel;
            ASSERT_TRUE(question);
            EXPECT_TRUE(RunUntil([&] { return IsUp(*question); }));
            Frames(10);
            Capture("tourney-game-leave");
            ClickControl(*question, "ID_YES");
        });
        Press(*Menu().GetTourneyDialog(), "ID_BACK", MAIN_MENU, "the tourney closed");
    }

    // The blitz: its menu; the rules before the first game of a difficulty; its field; back in
    // its menu, the question whether the run in play goes on, and for a player who reached a
    // cup, where a new run starts, over the question it dims.
    void VisitBlitz()
    {
        PressAndCapture(Menu().GetBottomPanel(), "ID_BLITZ", BLITZ, "blitz");
        const boost::shared_ptr<CBlitzDialog> blitz = Menu().GetBlitzDialog();
        ClickControl(*blitz, "ID_PLAY_LOW");
        CaptureOnceUp(*Menu().GetBlitzHelpDialog(), "blitz-rules");
        ClickControl(*Menu().GetBlitzHelpDialog(), "ID_PLAY");
        PlayModeField("blitz", BLITZ,
                      [this](CPauseDialog& pause) { ClickControl(pause, "ID_BLITZ"); });

        // A player whose run has since reached the first cup, from which a new run may start.
        CUser::BlitzData& easy = User()._blitz[BLITZ_DIFFICULTY_EASY];
        easy.n_wins = 3;
        easy.save_point = 0;
        easy.save_score = 1200;
        ClickControl(*Menu().GetBlitzDialog(), "ID_PLAY_LOW");
        const CBlitzContinueDialog& resume = *Menu().GetBlitzContinueDialog();
        CaptureOnceUp(resume, "blitz-continue");
        ClickControl(resume, "ID_REPLAY");
        const CBlitzStartDialog& start = *Menu().GetBlitzStartDialog();
        CaptureOnceUp(start, "blitz-start");
        Press(start, "ID_BACK", BLITZ, "the blitz start closed");
        Press(*Menu().GetBlitzDialog(), "ID_BACK", MAIN_MENU, "the blitz closed");
    }

    // The extras: their menu, the developers' diary and the tips, the play that waits for a
    // completed adventure over the menu it dims, and once the adventure was completed, their
    // field.
    void VisitExtras()
    {
        PressAndCapture(Menu().GetTopPanel(), "ID_EXTRAS", EXTRAS, "extras");
        const boost::shared_ptr<CExtrasDialog> extras = Menu().GetExtrasDialog();
        for (const auto& [button, pages, name] :
             {std::tuple{"ID_DEV_DIARY", Menu().GetExtrasDiaryDialog(), "extras-dev_diary"},
              std::tuple{"ID_TIPS_AND_TRICKS", Menu().GetExtrasTipsDialog(),
                         "extras-tips_and_tricks"}}) {
            ClickControl(*extras, button);
            const CExtrasPagesDialog& shown = *pages;
            EXPECT_TRUE(RunUntil([&] {
                return IsUp(shown) && Menu().GetBlackFader().GetAlpha() == 0;
            })) << name;
            Frames(10);
            Capture(name);
            TurnThePages(*pages, name);
            Press(*pages, "ID_BACK", EXTRAS, name);
        }
        ClickControl(*extras, "ID_PLAY");
        CaptureOnceUp(*Menu().GetExtrasPlayDeniedDialog(), "extras-play_denied");
        Press(*Menu().GetExtrasPlayDeniedDialog(), "ID_BACK", EXTRAS, "the denial closed");

        User()._adv_was_completed = true;
        ClickControl(*extras, "ID_PLAY");
        PlayModeField("extras", EXTRAS,
                      [this](CPauseDialog& pause) { ClickControl(pause, "ID_MENU"); });
        Press(*Menu().GetExtrasDialog(), "ID_BACK", MAIN_MENU, "the extras closed");
    }

    // Each further page of the extras' pages, as their next button turns to it.
    void TurnThePages(CExtrasPagesDialog& pages, const std::string& name)
    {
        const auto control = pages.FindChild<ovra::CGuiPageControl>("ID_PAGES");
        ASSERT_TRUE(control) << name;
        for (uint32_t page = 1; page < control->GetPageCount(); ++page) {
            ClickControl(pages, "ID_NEXT");
            EXPECT_TRUE(RunUntil([&] { return control->GetCurrentIndex() == page; })) << name;
            Frames(20); // the page's turn
            Capture(name + "-" + FileNamePart(control->GetCurrentPage()->GetId()));
        }
    }

    // The written screens listed on the test's output.
    void ListWritten() const
    {
        std::string list;
        for (const std::string& name : written)
            list += " " + name;
        std::printf("screen tour: %zu screens in %s:%s\n", written.size(), Folder().c_str(),
                    list.c_str());
    }
};

// The main menu of a new player, its options and exit, the hints of the locked modes and the
// questions of an adventure that ended; then, started again by a player who has won trophies
// and opened the modes, the trophy room and each mode's menu, dialogs and field.
TEST_F(MenuTour, MenuTrophyRoomAndModes)
{
    StartAsNewPlayer();
    Capture("menu");
    CBottomMenuPanel& bottom = Menu().GetBottomPanel();
    Hover(*bottom.GetChild("ID_TOURNEY"), "menu-tourney_locked", &bottom);
    Hover(*bottom.GetChild("ID_BLITZ"), "menu-blitz_locked", &bottom);
    PressAndCapture(bottom, "ID_OPTIONS", OPTIONS, "menu-options");
    Press(Menu().GetOptionsDialog(), "ID_BACK", MAIN_MENU, "the options closed");
    ClickControl(bottom, "ID_EXIT");
    CaptureOnceUp(Menu().GetExitDialog(), "menu-exit");
    Press(Menu().GetExitDialog(), "ID_BACK", MAIN_MENU, "the exit closed");

    // An adventure that ended, failed or completed: play asks what comes next.
    for (const bool completed : {false, true}) {
        User().StartAdventure();
        User()._adv_is_started = false;
        User()._adv_is_finished = true;
        User()._adv_is_completed = completed;
        ClickControl(bottom, "ID_PLAY");
        const CAdventureRestartDialog& restart =
            completed ? Menu().GetRestartCompleteDialog() : Menu().GetRestartFailDialog();
        CaptureOnceUp(restart, completed ? "menu-adventure_complete" : "menu-adventure_failed");
        Press(restart, "ID_BACK", MAIN_MENU, "the restart question closed");
    }

    GiveProgress();
    Quit();
    Start();
    // The first sight of the trophy room's cup and of the opened modes.
    ExpectMenuIn(MAIN_MENU, "the second start");
    EXPECT_TRUE(RunUntil([this] {
        return !Menu().GetTopPanel().GetFlyingSprite() &&
               Menu().GetBottomPanel().GetChild("ID_TOURNEY_LOCK_IMG")->GetShowState() ==
                   ovra::WIDGET_HIDDEN;
    })) << "the modes open";
    Frames(20);
    Capture("menu-modes_open");
    VisitTrophyRoom();
    VisitTourney();
    VisitBlitz();
    VisitExtras();
    ListWritten();
}

// The hint the menu shows once a mode opens: a player whose adventure waits in the shop with
// the first epoch's last construction to buy goes there by play and the epoch selector, buys it,
// goes on into the next epoch and back to the main menu, where the blitz has opened.
TEST_F(MenuTour, TheHintOfAModeJustOpened)
{
    StartAsNewPlayer();
    CUser& user = User();
    user.StartAdventure();
    user._was_intro_shown = true;
    user._adv_cur_scene = 1;
    const CEpochsDepot& epochs = *epochs_depot_holder.Get();
    const std::vector<ConstructionData>& first_epoch = epochs.GetEpoch(0).constructions;
    for (std::size_t slot = 0; slot + 1 < first_epoch.size(); ++slot)
        user.BuyConstruction(first_epoch[slot].id);
    const unsigned last = static_cast<unsigned>(first_epoch.size() - 1);
    user.GivePlan(first_epoch[last].id);
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    for (int resource = 1; resource <= 4; ++resource)
        user.AddCounter(resource, epochs.GetPrice(last, resource));
    user.SetMode(GAME_MODE_NONE, 0);

    ClickControl(Menu().GetBottomPanel(), "ID_PLAY");
    ExpectMenuIn(EPOCH_SELECTOR, "the selector");
    ClickControl(*game->GetCommonDialogs()->GetEpochSelectorDialog(), "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] {
        return game->GetCurSceneId() == SCENE_SHOP &&
               game->GetShopScene()->GetState() == SHOP_STATE_SHOPPING;
    })) << "no shop";
    // The shop's first hint, which a player closes before buying.
    const auto hint = game->GetCurScene()->FindChild<ovra::AWidgetContainer>("CityHintDialog");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(RunUntil([&] { return IsUp(*hint); }, 200)) << "the shop's hint";
    CloseHints();
    const auto& panel = game->GetShopScene()->GetBottomPanel();
    ClickControl(*panel, ("ID_BUY_" + std::to_string(last)).c_str());
    const auto& complete = game->GetShopScene()->GetEpochCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return IsUp(*complete); })) << "the epoch is not complete";
    ClickControl(*complete, "ID_OK");
    const auto selector = game->GetCommonDialogs()->GetEpochSelectorDialog();
    ASSERT_TRUE(RunUntil([&] { return IsUp(*selector); }));
    ClickControl(*selector, "ID_CONTINUE");
    ASSERT_TRUE(
        RunUntil([this] { return game->GetShopScene()->GetState() == SHOP_STATE_SHOPPING; }));
    // Home from the top bar, and the menu from the pause dialog it opens.
    CloseHints();
    const auto top_bar = game->GetCurScene()->FindChild<ovra::AWidgetContainer>("GameTopPanel");
    ASSERT_TRUE(top_bar);
    ClickControl(*top_bar, "ID_MENU");
    CPauseDialog& pause = *game->GetCommonDialogs()->GetPauseDialog();
    ASSERT_TRUE(RunUntil([&] { return IsUp(pause); })) << "the shop's pause";
    ClickControl(pause, "ID_MENU");
    ExpectMenuIn(HINT, "the hint of the opened blitz");
    Capture("menu-game_mode_hint");
    CloseHints();
    ExpectMenuIn(MAIN_MENU, "the hint closed");
    ListWritten();
}

// The players' list and its dialogs, a save that fails, and the questions a start asks about
// the save folder it finds: a players' file of a newer build, a player whose game does not load
// and players only the backup holds.
TEST_F(MenuTour, PlayersAndTheirSaves)
{
    StartAsNewPlayer();
    const CTopMenuPanel& top = Menu().GetTopPanel();
    PressAndCapture(top, "ID_CHANGE_USER", USER_SELECT, "menu-user_select");
    // The name the dialog suggests, confirmed by Enter; the next time it suggests the same
    // name, which is then taken.
    PressAndCapture(Menu().GetUserSelectDialog(), "ID_NEW", ADD_USER, "menu-add_user");
    ConfirmTheName();
    ExpectMenuIn(MAIN_MENU, "the suggested player added");
    Press(top, "ID_CHANGE_USER", USER_SELECT, "the list once more");
    Press(Menu().GetUserSelectDialog(), "ID_NEW", ADD_USER, "a second new player");
    ConfirmTheName();
    ExpectMenuIn(USER_EXISTS, "a taken name");
    Capture("menu-user_exists");
    Press(Menu().GetUserExistsDialog(), "ID_OK", ADD_USER, "back to the name");
    Type(std::string(12, '\b') + "Ann\r");
    ExpectMenuIn(MAIN_MENU, "Ann added");

    Press(top, "ID_CHANGE_USER", USER_SELECT, "the list again");
    PressAndCapture(Menu().GetUserSelectDialog(), "ID_DELETE", DELETE_USER, "menu-delete_user");
    Press(Menu().GetDeleteUserDialog(), "ID_CANCEL", USER_SELECT, "nobody deleted");
    Press(Menu().GetUserSelectDialog(), "ID_CANCEL", MAIN_MENU, "the list closed");

    // A save that cannot be written, as the disk refuses it: the next player added is told.
    CSaveFile& save = user_profiles_holder.Get()->GetSaveFile();
    save.InterruptWritesAfter(0);
    Press(top, "ID_CHANGE_USER", USER_SELECT, "the list for Bob");
    Press(Menu().GetUserSelectDialog(), "ID_NEW", ADD_USER, "Bob's name");
    Type(std::string(12, '\b') + "Bob\r");
    ExpectMenuIn(SAVE_NOTICE, "the failed save");
    Capture("menu-save_notice-save_failed");
    save.InterruptWritesAfter(std::numeric_limits<size_t>::max());
    Press(*game->GetCommonDialogs()->GetSaveNoticeDialog(), "ID_OK", MAIN_MENU, "told");
    Quit();

    const std::string whole = SavedFile("profiles.xml");
    const ProfilesImage saved = SavedPlayers();
    ASSERT_EQ(saved.profiles.size(), 4u) << "Tester, Player, Ann and Bob";
    ASSERT_EQ(whole.substr(0, 16), "OVRA PROFILES 2\n");

    // A newer build wrote the players' file: quit, leaving it as it is.
    std::string newer = whole;
    newer[14] = '3';
    PutInSaveFolder("profiles.xml", newer);
    Start();
    ExpectMenuIn(UNREAD_GAME, "a newer build's file");
    Capture("menu-unread_game-newer_build");
    ClickControl(Menu().GetUnreadGameDialog(), "ID_QUIT");
    EndTheProgram();
    EXPECT_EQ(SavedFile("profiles.xml"), newer);

    // The current player's game does not load: a fresh start for them, the old game kept.
    std::vector<CUserProfiles::Profile> unread = saved.profiles;
    for (CUserProfiles::Profile& profile : unread)
        if (profile.name == *saved.cur_name)
            profile.data.assign(7, 'x');
    const std::vector<char> unread_file = WriteBinaryProfiles(*saved.cur_name, unread);
    PutInSaveFolder("profiles.xml", {unread_file.begin(), unread_file.end()});
    Start();
    ExpectMenuIn(UNREAD_GAME, "a game that does not load");
    Capture("menu-unread_game");
    Press(Menu().GetUnreadGameDialog(), "ID_START_AFRESH", SAVE_NOTICE, "a fresh start");
    Capture("menu-save_notice-fresh_game");
    Press(*game->GetCommonDialogs()->GetSaveNoticeDialog(), "ID_OK", MAIN_MENU, "told");
    Quit();

    // A file of the earlier layout that lost a player its backup still holds.
    const auto earlier = [](const std::vector<char>& image) {
        std::string file(image.begin(), image.end());
        file.replace(14, 1, "1");
        return file.erase(file.rfind("REC\x1e"));
    };
    const std::string& first = saved.profiles.front().name;
    PutInSaveFolder("profiles.xml.bak", earlier(WriteBinaryProfiles(first, saved.profiles)));
    PutInSaveFolder("profiles.xml", earlier(WriteBinaryProfiles(first, {saved.profiles.front()})));
    Start();
    ExpectMenuIn(MISSING_PLAYERS, "players only the backup holds");
    Capture("menu-missing_players");
    Press(Menu().GetMissingPlayersDialog(), "ID_BRING_BACK", MAIN_MENU, "brought back");
    EXPECT_EQ(user_profiles_holder.Get()->GetUserCount(), 4u);
    ListWritten();
}

} // namespace
