#pragma once

#include "Scenes/Game/GameField/game_field_host.h"
#include "Scenes/Game/bonus_panel_host.h"
#include "Scenes/Game/game_scene_levels.h"
#include "Scenes/Game/settled_saves.h"
#include "Scenes/Common/control_results.h"
#include "scene_faders.h"
#include "sound_theme.h"
#include "step_runner.h"

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/scene.h"
#include "kernel/audio.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <optional>

namespace ovra {
class CGameValue;
class CGuiDialogEx;
class CPicture;
} // namespace ovra

class CAdventureBuyExtraTimeDialog;
class CAdventureGameOverDialog;
class CAdventureLevelCompleteDialog;
class CAdventureLivesLeftDialog;
class CAdventureMisericordeDialog;
class CBlitzCupGainDialog;
class CBlitzGameOverDialog;
class CBlitzRestartDialog;
class CBlitzTopPanel;
class CBonusGamePanel;
class CCommonDialogs;
class CFlyingChipsWidget;
class CGameField;
class CExtrasGameCompleteDialog;
class CExtrasLevelCompleteDialog;
class CExtrasTopPanel;
class CExtrasTryAgainDialog;
class CSaveNoticeDialog;
class CTimeGamePanel;
class CTourneyCancelDialog;
class CTourneyLevelCompleteDialog;
class CTourneyLevelFailDialog;
class CTourneyTopPanel;
struct UserEventHintData;

// The scene's state word, which is its step runner's.
enum GameSceneState : int {
    GAME_STATE_CONSTRUCTED = 0,
    GAME_STATE_STEP = 1,
    GAME_STATE_PLAYING = 2,
    GAME_STATE_FIELD_HIDDEN = 3, // while the hide-field key is held
    GAME_STATE_PAUSE = 4,
    GAME_STATE_HELP = 5,
    GAME_STATE_HINT = 6,
    GAME_STATE_TROPHY_ROOM = 7,
    GAME_STATE_SAVE_NOTICE = 8, // what became of a save is told
};

// How the scene ends, for the application's scene table.
enum GameSceneResult : int { GAME_RESULT_CITY = 1, GAME_RESULT_MENU = 3, GAME_RESULT_SHOP = 4 };

// The screen on which levels are played: the field, the panels around it, the mode's dialogs and
// the levels in play of every mode. Each entry adapts the scene to the player's mode and loads
// or resumes that mode's level; from then on a chain of small steps (the pause, the help, hints,
// the end of a level) runs from the frame update, which reads what the field, the panels and
// the open dialog report once a frame.
//
// Where its parts live:
//   game_scene.cpp            construction, loading, entry and exit, the mode dialogs
//   game_scene_level.cpp      loading a level, the clock's publication, the backgrounds
//   game_scene_flow.cpp       the frame flow, the mouse and keyboard, the debug keys
//   game_scene_steps.cpp      the steps every mode shares
//   game_scene_hints.cpp      hints during play and the completed level
//   game_scene_adventure.cpp  the adventure's time-out, lives and level-complete steps
//   game_scene_modes.cpp      the tourney's, blitz's and extras' dialogs, built per mode
//   game_scene_tourney.cpp    the tourney's level complete, time-out and giving up
//   game_scene_blitz.cpp      the blitz's won level, game over, and the restart of a level
//   game_scene_extras.cpp     the extras' try again, next level and game complete
//   game_scene_saves.cpp      saving the level in play, and telling the player of failed saves
class CGameScene : public ovra::AScene,
                   public ovra::AObserver,
                   public IGameFieldHost,
                   public IBonusPanelHost,
                   public CSceneFaders {
public:
    explicit CGameScene(boost::shared_ptr<CCommonDialogs> common_dialogs);
    ~CGameScene() override;
    CGameScene(const CGameScene&) = delete;
    CGameScene& operator=(const CGameScene&) = delete;

    // The scene.
    bool Load() override;
    void Unload() override;
    void OnEnter() override;
    void OnLeave() override;
    bool OnDeviceReset() override;
    bool Update(float dt) override;
    bool UpdateAfterChildren(float dt) override;
    bool ProcessMouse(float dt) override;
    bool ProcessKeyboard() override;
    void Render() override {}
    void RenderAfterChildren() override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // Loads the level of the record in play, resuming its saved field when there is one.
    void LoadLevel();
    // Out of range (negative included) or the one shown: nothing.
    void SetBackground(int number);
    // Publishes the level clock to the panels, the statistics, the named values and the user
    // events.
    void UpdateLevelTime();

    // IGameFieldHost
    ovra::core::point GetGameValueTarget(int value_id) const override;
    ovra::core::point GetTimePanelTarget() const override;
    void StartTimeWater() override;
    void StopTimeWater() override;
    bool IsTimeWaterActive() const override;
    void AddLevelTime(float seconds) override;
    CFlyingChipsWidget& GetFlyingChips() override { return *_flying_chips; }

    // IBonusPanelHost
    int GetSelectedBonus() const override;
    void SelectBonus(int bonus, const ovra::core::point& button) override;
    void UnselectBonus(bool fly_back) override;
    bool IsLevelEnding() const override;
    LevelPlayStatistics& GetFieldStatistics() override;
    bool HasFlyingChips(int counter) const override;
    int GetFlyingAmount(int counter) const override;

    // Hints during play.
    bool IsHintDue();
    bool MayShowTutorial() const;
    bool BringDueHintForward();
    // Where an arrow hint points; none when its target is gone.
    std::optional<ovra::core::rect> GetHintTargetRect(const UserEventHintData& hint) const;

    int GetState() const { return _runner.GetState(); }
    CCommonDialogs* GetCommonDialogs() const { return _common_dialogs.get(); }
    CGameSceneLevels& GetLevels() { return _levels; }
    CGameField& GetField() { return *_field; }
    CTimeGamePanel& GetTimePanel() { return *_time_panel; }
    CBonusGamePanel& GetBonusPanel() { return *_bonus_panel; }
    // The hint on show; empty between hints.
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetHintDialog() const { return _hint_dialog; }
    int GetBackground() const { return _background_number; }
    const CSoundTheme& GetSoundTheme() const { return _sound_theme; }
    const boost::shared_ptr<CAdventureLevelCompleteDialog>& GetLevelCompleteDialog() const
    {
        return _adventure.level_complete;
    }
    const boost::shared_ptr<CAdventureLivesLeftDialog>& GetLivesLeftDialog() const
    {
        return _adventure.lives_left;
    }
    const boost::shared_ptr<CAdventureBuyExtraTimeDialog>& GetBuyExtraTimeDialog() const
    {
        return _adventure.buy_time;
    }
    const boost::shared_ptr<CAdventureMisericordeDialog>& GetMisericordeDialog() const
    {
        return _adventure.misericorde;
    }
    const boost::shared_ptr<CAdventureGameOverDialog>& GetGameOverDialog() const
    {
        return _adventure.game_over;
    }

    // The widgets of the tourney, blitz and extras; each set exists only in its mode.
    struct TourneyDialogs {
        boost::shared_ptr<CTourneyTopPanel> top_panel;
        boost::shared_ptr<CTourneyLevelFailDialog> level_fail;
        boost::shared_ptr<CTourneyLevelCompleteDialog> level_complete;
        boost::shared_ptr<CTourneyCancelDialog> cancel;
    };
    struct BlitzDialogs {
        boost::shared_ptr<CBlitzTopPanel> top_panel;
        boost::shared_ptr<CBlitzCupGainDialog> cup_gain;
        boost::shared_ptr<CBlitzGameOverDialog> game_over;
        boost::shared_ptr<CBlitzRestartDialog> restart;
    };
    struct ExtrasDialogs {
        boost::shared_ptr<CExtrasTopPanel> top_panel;
        boost::shared_ptr<CExtrasTryAgainDialog> try_again;
        boost::shared_ptr<CExtrasLevelCompleteDialog> level_complete;
        boost::shared_ptr<CExtrasGameCompleteDialog> game_complete;
    };
    const TourneyDialogs& GetTourneyDialogs() const { return _tourney; }
    const BlitzDialogs& GetBlitzDialogs() const { return _blitz; }
    const ExtrasDialogs& GetExtrasDialogs() const { return _extras; }

private:
    // The scene's settings and dialogs.
    static constexpr const char* settings_file = "Settings/Scenes/Game/game.xml";

    struct AdventureDialogs {
        boost::shared_ptr<CAdventureLevelCompleteDialog> level_complete;
        boost::shared_ptr<CAdventureLivesLeftDialog> lives_left;
        boost::shared_ptr<CAdventureBuyExtraTimeDialog> buy_time;
        boost::shared_ptr<CAdventureMisericordeDialog> misericorde;
        boost::shared_ptr<CAdventureGameOverDialog> game_over;
    };
    using Step = CStepRunner<CGameScene>::Step;

    // game_scene.cpp
    void BuildAdventureDialogs();
    void DropAdventureDialogs();
    // Builds the dialogs of the mode and drops those of the others.
    void PrepareModeDialogs(int mode);
    // The record of the mode's level in play, and the top panel the mode shows.
    PlayingLevelData& ChooseRecord(int mode);
    void SaveFieldInto(PlayingLevelData& record) const;
    void AttachWidget(const boost::shared_ptr<ovra::AWidget>& widget);

    // game_scene_saves.cpp
    // Writes the level in play into its record and saves the player's profile.
    void SaveProgress();
    // While play is live: the level is saved at settled points, and a save that failed is told.
    void SaveAndTellWhilePlaying(float dt);
    CSaveNoticeDialog* SaveNoticeDialog() const;
    void StepOpenSaveNotice();
    void StepCloseSaveNotice();
    void ReadSaveNoticeResult();

    // game_scene_level.cpp
    bool ResumeLevel(PlayingLevelData& record);
    void LoadFreshLevel(int mode, unsigned level);
    void PublishModeClock(int mode, const CPlayTimer& clock);
    void CreateLevelValues();

    // game_scene_flow.cpp
    void RunPlayingState(float dt);
    void ReadFieldResult();
    void ReadTopPanelResult();
    void ReadTimePanelResult();
    void ReadPauseResult();
    void ReadHelpResult();
    // One line in the log for the start of the level in play and one for its end, so that a
    // player's report reads level by level; a start closes a level still open in the log.
    void LogLevelStart(const char* how);
    void LogLevelEnd(const char* how);
    // The line of the level in play; false when there is none.
    bool WriteLevelLine(const char* how) const;
    void ReadTrophyRoomResult();
    void ReadHintResult();
    // The move tutorial asks for the swap of the two balls it frames: a click on either closes
    // it and is the swap's first click. False when the click is not such a click.
    bool TakeHintedMoveClick();
    void ApplyDebugKeys();
    bool IsClockLive() const;
    // The step of the mode for a won level.
    Step ModeLevelCompleteStep() const;

    // game_scene_steps.cpp
    void StepStartLevel();
    void StepOpenPause();
    void StepResumeFromPause();
    void StepOpenHelp();
    void StepOpenHelpFromPlay();
    void StepCloseHelp();
    void StepOpenTrophyRoom();
    void StepCloseTrophyRoom();
    void StepExitToMenu();
    void StepExitToCity();
    // Shared parts of the steps. The common dialogs that may be missing answer null.
    ovra::AWidget* PauseDialog() const;
    ovra::AWidget* HelpDialog() const;
    ovra::AWidget* TrophyRoom() const;
    // Sub-steps 1 and 2 of a step that opens a dialog once what went before is done: the
    // dialog opens, and the step ends in the dialog's state once it is open.
    void OpenDialogWhen(bool ready, ovra::AWidget* dialog, int state);
    // A whole step that pauses play under the dim and opens the dialog over it.
    void OpenDialogOverPausedPlay(ovra::AWidget* dialog, int state);
    // The last two sub-steps of a step that goes back to play: once ready the field opens
    // (taking input again after a time out when asked), and once it is open play goes on.
    void ReturnToPlay(bool ready, int first_sub_step, bool continue_play);
    // A step that plays a lost level again behind a dialog: the field closes under the dim,
    // `load_again` books the loss and loads the level afresh as the dialog opens, and once the
    // dialog answers `done` it closes, the screen clears and play goes on.
    void ReplayLostLevel(ovra::CGuiDialogEx& dialog, int done,
                         const std::function<void()>& load_again);
    // Sub-step 0 of a step that leaves the level: true once the screen is black.
    bool FadeOutPlay();
    void ShowPanels();
    void HidePanels();
    void HidePanelsNow();
    bool ArePanelsOrFieldShowing() const;
    bool ArePanelsHiding() const;
    void StopPlayEffects();
    void RestartPanelsTimer();
    // A step that returns from a dialog to play: hides the dialog, shows the field and panels
    // and clears the screen; ends once all of that is done.
    void ResumeFromDialog(ovra::AWidget& dialog);
    // Ends the running step and finishes the scene.
    void LeaveScene(int result);
    void ShowFieldAndPanelsAfterFade(int first_sub_step);

    // game_scene_hints.cpp
    void StepShowHint();
    void StepHintClosed();
    void StepLevelComplete();
    void DropFrontHint();
    // The rule of the front hint live again, so that the hint comes the next time it holds.
    void RearmFrontHint();
    // After a hint, the chain of a completed level goes on; otherwise play does.
    void AfterHint();

    // game_scene_adventure.cpp
    void DecideAdventureTimeOut();
    void StepOfferExtraTime();
    void StepBuyExtraTime();
    void StepDeclineExtraTime();
    void StepAdventureLivesLeft();
    void StepAdventureGameOver();
    void StepAdventureLevelComplete();
    void StepAdventureNextLevel();
    void StepAdventureToShop();
    // The adventure's lost level: a life unless the player has fewer than 2.
    Step LostLevelStep() const;
    void LeaveAdventure();
    void ReleaseLevelCompleteSound();

    // game_scene_modes.cpp
    void BuildTourneyDialogs();
    void BuildBlitzDialogs();
    void BuildExtrasDialogs();
    void DropModeDialogs(int keep_mode);
    // The step for a level lost on time in the tourney, blitz and extras.
    Step ModeTimeOutStep() const;
    // Sub-steps 0 to 2 of a step that ends play with a dialog: the panels close, then the field,
    // then the dialog opens over the dimmed screen. True from sub-step 3 on.
    bool ClosePlayForDialog(ovra::AWidget& dialog);
    // Sub-steps 0 and 1 of a won level: the panels close while the level-complete sound plays
    // (the theme paused, or stopped to start afresh), then the field. True from sub-step 2 on.
    bool ClosePlayForLevelComplete(bool restart_theme);
    // A dialog's way to the menu: it closes as the screen goes black (sub-step 4), then the
    // scene ends.
    void LeaveToMenuAfter(ovra::AWidget& dialog);
    // Sub-steps 5 on, after a dialog's answer to play on over a level loaded afresh: once the
    // dialog has closed and the screen is clear, the field opens, then the panels.
    void PlayOnAfter(const ovra::AWidget& dialog);
    // Sub-steps 3 on of a mode's end-of-level dialog that offers the menu or another go. Its
    // answer `to_menu` books the level as `menu_mode` and leaves; `again` runs `book_again`,
    // then the level is loaded afresh while the dialog closes and the screen clears, and
    // sub-step 5 plays on.
    void AnswerMenuOrPlayAgain(ovra::CGuiDialogEx& dialog, int to_menu, int menu_mode, int again,
                               const std::function<void()>& book_again);
    // The tourney's booking of a level that starts over.
    void BookTourneyReplay();

    // game_scene_tourney.cpp
    void StepTourneyLevelComplete();
    void StepTourneyLevelFail();
    void StepConfirmTourneyCancel();

    // game_scene_blitz.cpp
    void StepBlitzLevelComplete();
    void StepBlitzGameOver();
    void StepRestartLevel();

    // game_scene_extras.cpp
    void StepExtrasTryAgain();
    void StepExtrasLevelComplete();
    void StepExtrasNextLevel();
    void StepExtrasGameComplete();

    CStepRunner<CGameScene> _runner{this};
    int _sound_group = -1;
    CSoundTheme _sound_theme;
    bool _music_on = true; // entry starts and exit stops the theme
    ovra::core::ref_ptr<ovra::CXmlFile> _backgrounds_file;
    ovra::CXmlNodeList _backgrounds;
    boost::shared_ptr<ovra::CPicture> _background;
    int _background_number = -1;
    boost::shared_ptr<CCommonDialogs> _common_dialogs;
    boost::shared_ptr<CBonusGamePanel> _bonus_panel;
    boost::shared_ptr<CGameField> _field;
    boost::shared_ptr<ovra::CGuiDialogEx> _mode_top_panel;
    boost::shared_ptr<CTimeGamePanel> _time_panel;
    boost::shared_ptr<ovra::CGuiDialogEx> _hint_dialog;
    AdventureDialogs _adventure;
    TourneyDialogs _tourney;
    BlitzDialogs _blitz;
    ExtrasDialogs _extras;
    boost::shared_ptr<CFlyingChipsWidget> _flying_chips;
    bool _hint_armed = false;
    ovra::core::timer<ovra::core::loop_clock> _hint_timer;
    // The tutorials of the level in play: how many showed, and the lines made by the last one.
    unsigned _level_tutorials = 0;
    unsigned _lines_at_tutorial = 0;
    CGameSceneLevels _levels;
    bool _level_complete = false;
    bool _level_open_in_log = false; // its start is logged, its end not yet
    ovra::core::timer<ovra::core::loop_clock> _panels_timer;
    float _panels_delay = 0.0f;
    int _tourney_medal = 3;
    ovra::core::ref_ptr<ovra::IChannel> _level_complete_channel;
    CSettledSaves _settled_saves;
};

// The game scene with the common dialogs, for the application's registry.
boost::shared_ptr<CGameScene> CreateGameScene(boost::shared_ptr<CCommonDialogs> common_dialogs);
