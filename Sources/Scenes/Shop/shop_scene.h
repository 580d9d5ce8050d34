#pragma once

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

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class CGuiDialogEx;
} // namespace ovra

class CBottomShopPanel;
class CBuildWarningDialog;
class CCommonCity;
class CCommonDialogs;
class CEpochCompleteDialog;
class CFanfareDialog;
class CFireworksWidget;
class CGameCompleteDialog;
class CGameFailDialog;
class CGameTopPanel;
class CPlanBuildDialog;
class CShopCompleteDialog;
struct UserEventHintData;

// The runner's states: each open dialog has its own, in which only its result is read.
enum ShopSceneState : int {
    SHOP_STATE_IDLE = 0, // before the scene is loaded
    SHOP_STATE_STEP = 1,
    SHOP_STATE_SHOPPING = 2,
    SHOP_STATE_PAUSE = 3,
    SHOP_STATE_PLAN = 4,
    SHOP_STATE_HELP = 5,
    SHOP_STATE_HINT = 6,
    SHOP_STATE_TROPHY_ROOM = 11,
};

// How the scene ends, for the application's scene table.
enum ShopSceneResult : int { SHOP_RESULT_CITY = 1, SHOP_RESULT_MENU = 2, SHOP_RESULT_GAME = 3 };

// The shop between adventure levels: the player's city fills the screen behind the bottom panel,
// which sells the constructions of the current epoch for the resources that the top panel shows,
// and opens the plan dialog where plans are won. A completed epoch is celebrated and the next
// one begins; the last constructions of the game end the adventure with the credits. The flow
// is a chain of small steps run from the frame update, which reads the result of the panels or
// of the one open dialog once a frame. A step reads its phase from the runner (GetSubStep).
//
// Where its parts live:
//   shop_scene.cpp             construction, loading from the shop file, entry and exit
//   shop_scene_flow.cpp        the frame flow, clicks, notifications and the debug keys
//   shop_steps_navigation.cpp  entering the shop and the ways between the shop, its dialogs,
//                              the city, the trophy room and the menu
//   shop_scene_hints.cpp       the hints and tutorials the user events leave for the shop
//   shop_steps_purchases.cpp   buying, the next level and the failed adventure
//   shop_steps_celebration.cpp the celebration of a completed epoch and the move to the next
//   shop_steps_adventure_end.cpp  the last constructions, the credits and the extras' finale
class CShopScene : public ovra::AScene, public ovra::AObserver, public CSceneFaders {
public:
    // Both shared objects are required.
    CShopScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
               boost::shared_ptr<CCommonCity> common_city);
    ~CShopScene() override;
    CShopScene(const CShopScene&) = delete;
    CShopScene& operator=(const CShopScene&) = delete;

    // The scene.
    bool Load() override;
    // Takes the scene's own widgets out of it, so that a reload builds them afresh.
    void Unload() override;
    void OnEnter() override;
    void OnLeave() override;
    bool UpdateAfterChildren(float dt) override;
    void Render() override {}
    void RenderAfterChildren() override {}
    void OnLeftDown() override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // Buys construction `index` of the current list, whatever the player's resources: the city
    // shows it being built, the player pays its price, and the last one of an epoch starts the
    // celebration.
    void BuyConstruction(int index);

    // Every construction of the current list (the epoch's, or the game-complete list once the
    // epochs are done) is bought; true for an empty list.
    bool IsEpochBought() const;
    // A construction of the current list still plays its build or upgrade show.
    bool IsAnyConstructionBusy() const;
    void StopConstructionEffects();
    // The shop has no targets for arrow hints: the hint's own offset places it.
    ovra::core::rect GetHintTargetRect(const UserEventHintData& hint) const;

    int GetState() const { return _runner.GetState(); }
    // Slots of the user events' hint queue waiting for the shop, oldest first.
    const std::vector<int>& GetHintQueue() const { return _hint_queue; }
    const CSoundTheme& GetSoundTheme() const { return _sound_theme; }
    bool IsThemeActive() const { return _theme_active; }
    bool IsSkipRequested() const { return _skip_request; }
    int GetSoundsGroup() const { return _sounds_group; }
    const boost::shared_ptr<CBottomShopPanel>& GetBottomPanel() const { return _bottom_panel; }
    const boost::shared_ptr<CPlanBuildDialog>& GetPlanDialog() const { return _plan_dialog; }
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetPlanHelpDialog() const
    {
        return _plan_help_dialog;
    }
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetConstructionHelpDialog() const
    {
        return _construction_help_dialog;
    }
    const boost::shared_ptr<CFireworksWidget>& GetFireworks() const { return _fireworks; }
    const boost::shared_ptr<CEpochCompleteDialog>& GetEpochCompleteDialog() const
    {
        return _epoch_complete_dialog;
    }
    const boost::shared_ptr<CFanfareDialog>& GetLeftFanfare() const { return _left_fanfare; }
    const boost::shared_ptr<CFanfareDialog>& GetRightFanfare() const { return _right_fanfare; }
    const boost::shared_ptr<CBuildWarningDialog>& GetBuildWarningDialog() const
    {
        return _build_warning_dialog;
    }
    const boost::shared_ptr<CShopCompleteDialog>& GetShopCompleteDialog() const
    {
        return _shop_complete_dialog;
    }
    const boost::shared_ptr<CGameFailDialog>& GetGameFailDialog() const
    {
        return _game_fail_dialog;
    }
    // Exists only while the game-complete step runs.
    const boost::shared_ptr<CGameCompleteDialog>& GetGameCompleteDialog() const
    {
        return _game_complete_dialog;
    }
    // The hint on show; empty between hints.
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetHintDialog() const { return _hint_dialog; }
    float GetDelayBeforeDialog() const { return _delay_before_dialog; }
    const std::string& GetCelebrationSound() const { return _celebration_sound; }
    const ovra::core::ref_ptr<ovra::IChannel>& GetCelebrationChannel() const
    {
        return _celebration_channel;
    }

private:
    using Step = CStepRunner<CShopScene>::Step;

    // The scene's description: read when the scene loads, and again for the end of the game.
    static constexpr const char* shop_file = "Settings/Scenes/Shop/shop.xml";

    // What Load builds, in the order it joins the scene; empty slots before the load.
    std::vector<boost::shared_ptr<ovra::AWidget>> OwnWidgets() const;
    CGameTopPanel* TopPanel() const;

    // shop_scene_flow.cpp
    void ReadShoppingResults();
    void ReadTopPanelResult();
    void ReadBottomPanelResult();
    void ReadPauseResult();
    void ReadPlanResult();
    void ReadHelpResult();
    void ReadHintResult();
    void ReadTrophyRoomResult();
    void ApplyDebugKeys();
    // The debug keys' way to the shop's end dialogs: shows the next of the two by turns.
    void SwapEndDialogs();

    // shop_steps_navigation.cpp
    void StepEnterShop();
    void StepReturnFromCity();
    void StepOpenPause();
    void StepResumeFromPause();
    void StepOpenHelp();
    void StepCloseHelp();
    void StepExitToMenu();
    void StepExitToCity();
    void StepOpenTrophyRoom();
    void StepCloseTrophyRoom();
    void StepOpenPlanDialog();
    void StepClosePlanDialog();
    // The game top panel and the bottom panel together.
    void ShowPanels();
    void HidePanels();
    void HidePanelsNow();
    bool ArePanelsShowing() const;
    bool ArePanelsHiding() const;
    // Ends the running step and finishes the scene.
    void LeaveScene(int result);
    // Once done, ends the running step and leaves the runner in the state.
    void FinishWhen(bool done, int state);
    // A whole step that closes one dialog over the dimmed shop and opens the other in its place.
    void SwapDialogs(ovra::AWidget* closing, ovra::AWidget* opening, int state);
    // A step that closes a dialog over the dimmed shop and goes back to shopping once the
    // dialog is closed and the dim gone; the next-level glare may count again.
    void CloseDimmedDialog(ovra::AWidget* dialog, bool resume_glare);
    // While disabled, no hover over the city opens its construction info.
    void SetCityInfoEnabled(bool enabled);

    // shop_scene_hints.cpp
    void StepShowHint();
    void StepCloseHint();
    // Frees the oldest queued hint in the user events and drops it from the queue.
    void DropFrontHint();

    // shop_steps_purchases.cpp
    void StepNextLevel();
    void StepGameFail();
    // The player's progress goes to the profiles file as soon as it changes.
    void SaveProgress();

    // shop_steps_celebration.cpp
    void StepEpochComplete();
    // The celebration's music, fireworks and timer start; `single` launches one salvo.
    void StartCelebration(bool single);
    // The looping celebration sound fades out, quicker when the player skipped.
    void FadeCelebrationSound();
    // The salvo ends: the timer stops, the fanfares leave and the fireworks burn out.
    void EndCelebration();
    void ShowFanfares();
    void HideFanfares();
    void HideFanfaresNow();
    bool AreFanfaresShowing() const;

    // shop_steps_adventure_end.cpp
    void StepFinalBuild();
    void StepGameComplete();
    void StepExtrasFinale();
    bool RunSalvo(int first_phase);

    CStepRunner<CShopScene> _runner{this};
    int _sounds_group = -1;
    CSoundTheme _sound_theme;
    bool _theme_active = false;
    boost::shared_ptr<CCommonDialogs> _common_dialogs;
    boost::shared_ptr<CCommonCity> _common_city;
    boost::shared_ptr<CBottomShopPanel> _bottom_panel;
    boost::shared_ptr<CPlanBuildDialog> _plan_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _plan_help_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _construction_help_dialog;
    bool _skip_request = false;
    boost::shared_ptr<CFireworksWidget> _fireworks;
    boost::shared_ptr<CEpochCompleteDialog> _epoch_complete_dialog;
    boost::shared_ptr<CFanfareDialog> _left_fanfare;
    boost::shared_ptr<CFanfareDialog> _right_fanfare;
    float _delay_before_dialog = 0.0f;
    ovra::core::timer<ovra::core::loop_clock> _celebration_timer;
    std::string _celebration_sound;
    ovra::core::ref_ptr<ovra::IChannel> _celebration_channel;
    boost::shared_ptr<CBuildWarningDialog> _build_warning_dialog;
    boost::shared_ptr<CShopCompleteDialog> _shop_complete_dialog;
    boost::shared_ptr<CGameFailDialog> _game_fail_dialog;
    boost::shared_ptr<CGameCompleteDialog> _game_complete_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _hint_dialog;
    std::vector<int> _hint_queue;
};

// The shop scene with the shared dialogs and city, for the application's registry.
boost::shared_ptr<CShopScene> CreateShopScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                                              boost::shared_ptr<CCommonCity> common_city);
