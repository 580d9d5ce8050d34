#pragma once

#include "User/game_mode.h"
#include "scene_faders.h"
#include "sound_theme.h"
#include "step_runner.h"

#include "core/ref_ptr.h"
#include "engine/observers.h"
#include "gui/widget/scene.h"
#include "kernel/audio.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <initializer_list>
#include <utility>

namespace ovra {
class AResultable;
class CGuiDialogEx;
class CXmlNode;
} // namespace ovra

class CAddUserDialog;
class CAdventureRestartDialog;
class CBlitzContinueDialog;
class CBlitzDialog;
class CBlitzHelpDialog;
class CHelpDialog;
class CBlitzStartDialog;
class CBottomMenuPanel;
class CCommonCity;
class CCommonDialogs;
class CDeleteUserDialog;
class CExitDialog;
class CExtrasDialog;
class CExtrasPagesDialog;
class CExtrasPlayDeniedDialog;
class CMoreGamesDialog;
class COptionsDialog;
class CTopMenuPanel;
class CTourneyDialog;
class CTourneyStartLevelDialog;
class CTrophyRoomDialog;
class CMissingPlayersDialog;
class CUnreadGameDialog;
class CUserProfiles;
class CUserExistsDialog;
class CUserSelectDialog;

// The menu's state word, which is its step runner's: the dialog whose answer is read.
enum MenuSceneState : int {
    STEP_RUNNING = 1,
    MAIN_MENU = 2,
    OPTIONS = 3,
    HINT = 5,
    EPOCH_SELECTOR = 7,
    TOURNEY = 8,
    BLITZ = 9,
    EXTRAS = 10,
    TROPHY_ROOM = 11,
    MORE_GAMES = 12,
    NEW_USER = 14,
    USER_SELECT = 15,
    DELETE_USER = 16,
    ADD_USER = 17,
    USER_EXISTS = 18,
    SAVE_NOTICE = 19,
    UNREAD_GAME = 20,
    HELP = 21,
    MISSING_PLAYERS = 22,
};

// How the menu ends, for the application's scene table.
enum MenuSceneResult : int {
    MENU_RESULT_EXIT = 0,
    MENU_RESULT_GAME = 1,
    MENU_RESULT_SHOP = 2,
    MENU_RESULT_CITY = 3,
    MENU_RESULT_BEST_CITY = 4,
};

// How the application enters the menu.
enum MenuEntry : int {
    MENU_ENTRY_START = 1,     // after the splash, the shop or a finished game
    MENU_ENTRY_FROM_GAME = 2, // a game left through its menu: back to the mode's dialog
    MENU_ENTRY_FROM_CITY = 3,
    MENU_ENTRY_FROM_BEST_CITY = 4,
};

// The main menu over the player's city: two panels, and the dialogs of the players, the
// options, the exit, the game modes and the shared set, each opened over a dimmed or black
// screen. Once a frame the scene reads the answer of the dialog its state names and starts the
// step that answer asks for; steps run a frame at a time, wait for their fades and dialogs, and
// end in the state of the dialog they open or by finishing the scene with a result.
//
// Where its parts live:
//   menu_scene.cpp              construction, loading, entry and exit, the frame, notifications
//   menu_dispatch.cpp           the answers of the open dialog and the steps they start
//   menu_scene_parts.cpp        what the steps share: panels, the city, saving
//   menu_scene_transitions.cpp  the steps' ways in and out of dialogs and other screens
//   menu_scene_hints.cpp        the hints the user events queue for the menu
//   menu_steps_navigation.cpp   the menu's appearance, the city, options, exit, trophies, games
//   menu_steps_players.cpp      the first player, the change, addition and deletion of players
//   menu_steps_saves.cpp        what the player learns of their saves, and the question when the
//                               current player's game did not load
//   menu_steps_adventure.cpp    the adventure: its restart dialogs, the intro, the epoch selector
//   menu_steps_modes.cpp        the mode dialogs of the tourney, blitz and extras, and the
//                               tourney's and blitz's ways into play
//   menu_steps_extras.cpp       the extras' pages and their play
class CMenuScene : public ovra::AScene, public ovra::AObserver, public CSceneFaders {
public:
    CMenuScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
               boost::shared_ptr<CCommonCity> common_city);
    ~CMenuScene() override;
    CMenuScene(const CMenuScene&) = delete;
    CMenuScene& operator=(const CMenuScene&) = delete;

    bool Load() override;
    void Unload() override {}
    void OnReloadEnd() override {}
    void OnEnter() override;
    void OnLeave() override;
    bool UpdateAfterChildren(float dt) override;
    void Render() override {}
    void RenderAfterChildren() override {}
    // A press on the city itself, away from the panels, leaves for the city view.
    void OnLeftDown() override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // The splash music, which fades out under the menu: kept playing after the splash is gone.
    void SetMusicChannel(const ovra::core::ref_ptr<ovra::IChannel>& channel)
    {
        _music_channel = channel;
    }
    const ovra::core::ref_ptr<ovra::IChannel>& GetMusicChannel() const { return _music_channel; }

    int GetState() const { return _runner.GetState(); }
    const CSoundTheme& GetSoundTheme() const { return _sound_theme; }
    const std::deque<int>& GetHintsToShow() const { return _hints_to_show; }
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetHintDialog() const { return _hint_dialog; }
    CTopMenuPanel& GetTopPanel() const { return *_top_panel; }
    CBottomMenuPanel& GetBottomPanel() const { return *_bottom_panel; }
    COptionsDialog& GetOptionsDialog() const { return *_options_dialog; }
    CExitDialog& GetExitDialog() const { return *_exit_dialog; }
    CAdventureRestartDialog& GetRestartFailDialog() const { return *_restart_fail_dialog; }
    CAdventureRestartDialog& GetRestartCompleteDialog() const { return *_restart_complete_dialog; }
    CUserSelectDialog& GetUserSelectDialog() const { return *_user_select_dialog; }
    CAddUserDialog& GetAddUserDialog() const { return *_add_user_dialog; }
    CAddUserDialog& GetNewUserDialog() const { return *_new_user_dialog; }
    CUserExistsDialog& GetUserExistsDialog() const { return *_user_exists_dialog; }
    CDeleteUserDialog& GetDeleteUserDialog() const { return *_delete_user_dialog; }
    CUnreadGameDialog& GetUnreadGameDialog() const { return *_unread_game_dialog; }
    CMissingPlayersDialog& GetMissingPlayersDialog() const { return *_missing_players_dialog; }
    // The mode dialogs exist only while their mode's dialog is open.
    const boost::shared_ptr<CTourneyDialog>& GetTourneyDialog() const { return _tourney_dialog; }
    const boost::shared_ptr<CTourneyStartLevelDialog>& GetTourneyStartLevelDialog() const
    {
        return _tourney_start_level_dialog;
    }
    const boost::shared_ptr<CBlitzDialog>& GetBlitzDialog() const { return _blitz_dialog; }
    const boost::shared_ptr<CBlitzHelpDialog>& GetBlitzHelpDialog() const
    {
        return _blitz_help_dialog;
    }
    const boost::shared_ptr<CBlitzStartDialog>& GetBlitzStartDialog() const
    {
        return _blitz_start_dialog;
    }
    const boost::shared_ptr<CBlitzContinueDialog>& GetBlitzContinueDialog() const
    {
        return _blitz_continue_dialog;
    }
    const boost::shared_ptr<CExtrasDialog>& GetExtrasDialog() const { return _extras_dialog; }
    const boost::shared_ptr<CExtrasPlayDeniedDialog>& GetExtrasPlayDeniedDialog() const
    {
        return _extras_play_denied_dialog;
    }
    const boost::shared_ptr<CExtrasPagesDialog>& GetExtrasTipsDialog() const
    {
        return _extras_tips_dialog;
    }
    const boost::shared_ptr<CExtrasPagesDialog>& GetExtrasDiaryDialog() const
    {
        return _extras_diary_dialog;
    }

private:
    using Step = CStepRunner<CMenuScene>::Step;

    // menu_dispatch.cpp: the answer of the dialog the state names, read once a frame.
    void DispatchResults();
    void ReadMainMenu();
    void ReadTourney();
    void ReadBlitz();
    void ReadAddUser();
    // Reads and clears a dialog's answer; 0 for none or no dialog.
    static int TakeResult(ovra::AResultable* dialog);

    // menu_scene_parts.cpp: what the steps share.
    int SubStep() const { return _runner.GetSubStep(); }
    void GoTo(int sub_step) { _runner.SetSubStep(sub_step); }
    // The step is over and the dialog of the state is open.
    void EndIn(MenuSceneState state);
    // The step is over and the scene leaves with the result.
    void FinishWith(MenuSceneResult result);
    void ShowPanels();
    void HidePanels();
    void HidePanelsNow();
    // A panel still opening is shown at once; one still closing is hidden at once.
    void FinishPanels();
    void FinishPanelsHiding();
    bool ArePanelsShowing() const;
    bool ArePanelsHiding() const;
    // The city's background, constructions and foreground at once.
    void ShowCityNow();
    void HideCityNow();
    // After the current player changed: the city and the panels follow, and hints start afresh.
    void RefreshPlayer();
    // The player's progress and profiles into the save file now; a save that cannot be done is
    // logged as an error.
    void SaveProgress();
    // Built from the node of that name under `dialogs` and made a child of the scene.
    template <class Dialog>
    boost::shared_ptr<Dialog> BuildDialog(const ovra::CXmlNode& dialogs, const char* name);
    // A set of them at once, each into its slot: {&slot, "NodeName"}.
    template <class... Dialogs>
    void BuildDialogs(const ovra::CXmlNode& dialogs,
                      std::pair<boost::shared_ptr<Dialogs>*, const char*>... slots);
    void Attach(const boost::shared_ptr<ovra::AWidget>& widget);
    // Detaches and releases the dialogs, in the order given; empty ones are left alone.
    template <class... Dialogs>
    static void Drop(boost::shared_ptr<Dialogs>&... dialogs);

    // menu_scene_transitions.cpp: the ways in and out that the steps share. A dialog opens and
    // closes over the menu as it is or over the dimmed menu, or over another dialog, which the
    // dim then lies over until it closes; another screen takes the menu's place in the dark
    // behind a curtain: the dim fader taken to full dark, or the black fader.
    enum class Dim { keep, fade, stack };
    enum class Curtain : bool { dim, black };
    // The dialog opens, dimming the menu when asked; the step goes on at `next`.
    void ShowDialog(ovra::AWidget& dialog, Dim dim, int next);
    // The dialogs close (empty ones are passed over), clearing the dim when asked; the step goes
    // on at `next`.
    void HideDialogs(std::initializer_list<ovra::AWidget*> dialogs, Dim dim, int next);
    // The step ends in the state once the dialog is open, at once without one; true then.
    bool EndWhenShown(const ovra::AWidget* dialog, MenuSceneState state);
    // The step ends in the state once the dialogs are closed and, when asked, the dim is clear;
    // true then.
    bool EndWhenHidden(std::initializer_list<ovra::AWidget*> dialogs, Dim dim,
                       MenuSceneState state);
    // A whole step that opens the dialog and ends in the state.
    void OpenDialog(ovra::AWidget& dialog, Dim dim, MenuSceneState state);
    // From sub-step `first` on, a step that closes the dialogs and ends in the state; true in the
    // frame it ends.
    bool CloseDialogs(std::initializer_list<ovra::AWidget*> dialogs, Dim dim, MenuSceneState state,
                      int first = 0);
    // A step that closes a dialog opened over `below` (Dim::stack), the dim going back under
    // `below`, and ends in the state; true in the frame it ends.
    bool CloseStackedDialog(ovra::AWidget& dialog, const ovra::AWidget& below,
                            MenuSceneState state, int first = 0);
    // From sub-step 1 on, a step that changed the player at sub-step 0: a frame for the panels to
    // take the change, then the dialogs close as CloseDialogs closes them; true in the frame it
    // ends.
    bool CloseDialogsAfterAFrame(std::initializer_list<ovra::AWidget*> dialogs, Dim dim,
                                 MenuSceneState state);
    void CloseCurtain(Curtain curtain);
    void OpenCurtain(Curtain curtain);
    bool IsCurtainMoving(Curtain curtain) const;
    // Sub-steps 0 and 1 of a step that puts another screen in the menu's place: the panels go as
    // the curtain closes. True in the frame it is shut and the panels are gone, when the step puts
    // its screen up and goes on at 2.
    bool HideMenuBehind(Curtain curtain);
    // Sub-step 0 of a step that goes on in the dark: the screen starts going black. True from
    // sub-step 1 on, once it is black.
    bool FadeOutToBlack();
    // A whole step back from a screen shown over the black menu: it closes, the panels return as
    // the black clears, and the step ends in the main menu. True in the frame the screen is gone,
    // when the step puts back what else it took away.
    bool ReturnToMenuFrom(ovra::AWidget* screen);

    // menu_scene_hints.cpp
    void StepShowHint();
    void StepCloseHint();
    // Where an arrow hint of the menu points: the screen, moved by the hint's offset.
    ovra::core::rect GetHintAnchor(const ovra::core::point& offset) const;
    void DropFrontHint();

    // menu_steps_navigation.cpp
    void StepMenuAppear();
    // The menu is on screen: what the player is to learn of their saves comes first, then a
    // first player gives a name; otherwise the main menu, with the first sight of what opened.
    void StepMenuReady();
    void StepReturnFromCity();
    void StepShowCity();
    void StepShowBestCity();
    void StepShowOptions();
    void StepCloseOptions();
    // The shared set's help dialog, as the pause dialog opens it in play; null while missing.
    CHelpDialog* Help() const;
    void StepShowHelp();
    void StepCloseHelp();
    void StepExit();
    // The shared set's trophy room and more-games dialog; null while missing.
    CTrophyRoomDialog* TrophyRoom() const;
    CMoreGamesDialog* MoreGames() const;
    void StepShowTrophyRoom();
    void StepCloseTrophyRoom();
    void StepShowMoreGames();
    void StepCloseMoreGames();

    // menu_steps_players.cpp
    void StepShowNewUser();
    void StepNewUserAdded();
    void StepShowUserSelect();
    void StepSelectUser();
    void StepCloseUserSelect();
    void StepShowDeleteUser();
    void StepDeleteUser();
    void StepCancelDeleteUser();
    void StepShowAddUser();
    void StepUserAdded();
    void StepCancelAddUser();
    void StepShowUserExists();
    void StepCloseUserExists();

    // menu_steps_saves.cpp
    // The step that tells the player the next thing about their saves (a notice, then the
    // questions about a newer version's file, players only the backup holds, and a game that
    // did not load); null when there is nothing new.
    Step SaveNewsStep();
    void StepShowSaveNotice();
    void StepCloseSaveNotice();
    void StepShowUnreadGame();
    void StepQuitUnsaved();
    void StepPlayUnsaved();
    // Carries out the player's answer to a question about their saves, then closes it.
    void SettleSaveQuestion(ovra::AWidget* question, void (*settle)(CUserProfiles&));
    void StepStartAfresh();
    void StepUseBackup();
    void StepShowMissingPlayers();
    void StepBringBackPlayers();
    void StepLeaveOutPlayers();

    // menu_steps_adventure.cpp, menu_steps_modes.cpp and menu_steps_extras.cpp
    void StepAdventure();
    void StepPlayAdventure();
    void StepCloseEpochSelector();
    void StepShowTourney();
    void StepShowBlitz();
    void StepCloseTourney();
    void StepCloseBlitz();
    void StepPlayTourney();
    void StepPlayBlitz();
    void StepShowExtras();
    void StepCloseExtras();
    void StepShowDevDiary();
    void StepShowTipsAndTricks();
    void StepPlayExtras();
    void StepReturnToTourney();
    void StepReturnToBlitz();
    void StepReturnToExtras();
    // The shared halves of the steps above.
    void AdventureToBlack();
    void AnswerRestart(CAdventureRestartDialog& dialog);
    void StartNewAdventure(CAdventureRestartDialog& dialog);
    // How the dialogs of the tourney, blitz or extras are built and dropped, the state in which
    // the menu reads them, and the curtain they come and go under.
    struct ModeDialogSet {
        void (CMenuScene::*load)();
        void (CMenuScene::*drop)();
        MenuSceneState state;
        Curtain curtain;
    };
    static const ModeDialogSet& ModeDialogSetOf(GameMode mode);
    // The mode's own dialog, once built.
    ovra::AWidget& ModeDialog(GameMode mode) const;
    void OpenModeDialog(GameMode mode);
    void CloseModeDialog(GameMode mode);
    void StartBlitzRun(bool from_save_point);
    void ReturnToModeDialog(MenuSceneState state);
    void ShowExtrasPages(CExtrasPagesDialog& pages);
    void LoadTourneyDialogs();
    void LoadBlitzDialogs();
    void LoadExtrasDialogs();
    void DropTourneyDialogs();
    void DropBlitzDialogs();
    void DropExtrasDialogs();

    CStepRunner<CMenuScene> _runner{this};
    CSoundTheme _sound_theme;
    bool _keep_theme_on_leave = false;
    bool _reload_city = false;
    bool _show_intro = false;
    boost::shared_ptr<CCommonDialogs> _common_dialogs;
    boost::shared_ptr<CCommonCity> _common_city;
    boost::shared_ptr<CTopMenuPanel> _top_panel;
    boost::shared_ptr<CBottomMenuPanel> _bottom_panel;
    boost::shared_ptr<COptionsDialog> _options_dialog;
    boost::shared_ptr<CAdventureRestartDialog> _restart_fail_dialog;
    boost::shared_ptr<CAdventureRestartDialog> _restart_complete_dialog;
    boost::shared_ptr<CExitDialog> _exit_dialog;
    boost::shared_ptr<CUserSelectDialog> _user_select_dialog;
    boost::shared_ptr<CAddUserDialog> _add_user_dialog;
    boost::shared_ptr<CAddUserDialog> _new_user_dialog;
    boost::shared_ptr<CUserExistsDialog> _user_exists_dialog;
    boost::shared_ptr<CDeleteUserDialog> _delete_user_dialog;
    boost::shared_ptr<CUnreadGameDialog> _unread_game_dialog;
    boost::shared_ptr<CMissingPlayersDialog> _missing_players_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _hint_dialog;
    boost::shared_ptr<CTourneyDialog> _tourney_dialog;
    boost::shared_ptr<CTourneyStartLevelDialog> _tourney_start_level_dialog;
    boost::shared_ptr<CBlitzDialog> _blitz_dialog;
    boost::shared_ptr<CBlitzHelpDialog> _blitz_help_dialog;
    boost::shared_ptr<CBlitzStartDialog> _blitz_start_dialog;
    boost::shared_ptr<CBlitzContinueDialog> _blitz_continue_dialog;
    bool _extras_loaded = false;
    boost::shared_ptr<CExtrasDialog> _extras_dialog;
    boost::shared_ptr<CExtrasPlayDeniedDialog> _extras_play_denied_dialog;
    boost::shared_ptr<CExtrasPagesDialog> _extras_tips_dialog;
    boost::shared_ptr<CExtrasPagesDialog> _extras_diary_dialog;
    std::deque<int> _hints_to_show;
    ovra::core::ref_ptr<ovra::IChannel> _music_channel;
};

// The menu with the shared dialogs and city, for the application's registry.
boost::shared_ptr<CMenuScene> CreateMenuScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                                              boost::shared_ptr<CCommonCity> common_city);
