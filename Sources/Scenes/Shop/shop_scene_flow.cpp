// The shop's frame: the results that the panels and the open dialog left, the steps they start,
// clicks on the city, the notifications the scene hears and the debug keys.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/City/common_city.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/input.h"

namespace {

// Results of the hint dialogs: continue, or continue with the tutorials switched off.
constexpr int hint_continue = 2;
constexpr int hint_skip_tutorials = 3;

} // namespace

// Each frame the state picks which result is read; a reader only sets a step, and _runner.Run()
// below then advances whatever step is set. States without a reader, such as a running step, read
// nothing. The return keeps the scene updating while it stays active; the frame time is not used.
bool CShopScene::UpdateAfterChildren(float)
{
    _sound_theme.Update();
    switch (_runner.GetState()) {
    case SHOP_STATE_SHOPPING:
        ReadShoppingResults();
        break;
    case SHOP_STATE_PAUSE:
        ReadPauseResult();
        break;
    case SHOP_STATE_PLAN:
        ReadPlanResult();
        break;
    case SHOP_STATE_HELP:
        ReadHelpResult();
        break;
    case SHOP_STATE_HINT:
        ReadHintResult();
        break;
    case SHOP_STATE_TROPHY_ROOM:
        ReadTrophyRoomResult();
        break;
    default:
        break;
    }
    // Tested after the readers, so Escape opens the pause only when the state is still shopping,
    // that is, when no hint, panel result or game-complete check started a step this frame.
    if (_runner.GetState() == SHOP_STATE_SHOPPING &&
        ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE))
        _runner.SetStep(&CShopScene::StepOpenPause);
    _runner.Run();
    return GetSceneState() == ovra::SCENE_ACTIVE;
}

void CShopScene::ReadShoppingResults()
{
    // Hints come first: no panel result is read while one waits.
    if (!_hint_queue.empty()) {
        _runner.SetStep(&CShopScene::StepShowHint);
    } else {
        // Without a user or an epochs depot the game-complete test is skipped and the panels are
        // read as usual. Once the bought count reaches the total, for example 30 of 30, the
        // game-complete step replaces every panel result.
        const CUser* user = user_holder.Get();
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        if (user && epochs &&
            user->GetBoughtConstructionCount() == epochs->GetTotalConstructionCount()) {
            _runner.SetStep(&CShopScene::StepGameComplete);
        } else {
            // A second result in the same frame finds a step running and is dropped.
            ReadTopPanelResult();
            ReadBottomPanelResult();
        }
    }
    // The trophy glare is asked for on every frame that ends still shopping, so it is no longer
    // asked for once any step begins.
    if (_runner.GetState() == SHOP_STATE_SHOPPING)
        if (CGameTopPanel* top = TopPanel())
            top->StartTrophyGlare();
}

void CShopScene::ReadTopPanelResult()
{
    switch (TakeResult(TopPanel())) {
    case CGameTopPanel::RESULT_MENU:
        _runner.SetStep(&CShopScene::StepOpenPause);
        break;
    case CGameTopPanel::RESULT_CITY:
        _runner.SetStep(&CShopScene::StepExitToCity);
        break;
    case CGameTopPanel::RESULT_TROPHY_ROOM:
        _runner.SetStep(&CShopScene::StepOpenTrophyRoom);
        break;
    default:
        break;
    }
}

void CShopScene::ReadBottomPanelResult()
{
    // A result is a base plus a slot: RESULT_BUY + 2 buys construction 2 of the current list when
    // constructions_per_epoch is above 2, and RESULT_GET_PLAN + 2 opens the plan dialog for slot
    // 2. Values in neither range, other than the next level, are ignored.
    const int result = TakeResult(_bottom_panel.get());
    const int slots = static_cast<int>(constructions_per_epoch);
    if (result >= CBottomShopPanel::RESULT_BUY && result < CBottomShopPanel::RESULT_BUY + slots) {
        BuyConstruction(result - CBottomShopPanel::RESULT_BUY);
    } else if (result >= CBottomShopPanel::RESULT_GET_PLAN &&
               result < CBottomShopPanel::RESULT_GET_PLAN + slots) {
        _runner.SetStep(&CShopScene::StepOpenPlanDialog);
        // The dialog learns its construction in this same frame, before Run advances the step that
        // opens it.
        _plan_dialog->SetConstruction(result - CBottomShopPanel::RESULT_GET_PLAN);
    } else if (result == CBottomShopPanel::RESULT_NEXT_LEVEL) {
        _runner.SetStep(&CShopScene::StepNextLevel);
    }
}

void CShopScene::ReadPauseResult()
{
    // Results other than menu, help and back leave the pause dialog open and waiting.
    switch (TakeResult(_common_dialogs->GetPauseDialog().get())) {
    case CPauseDialog::RESULT_MENU:
        _runner.SetStep(&CShopScene::StepExitToMenu);
        break;
    case CPauseDialog::RESULT_HELP:
        _runner.SetStep(&CShopScene::StepOpenHelp);
        break;
    case CPauseDialog::RESULT_BACK:
        _runner.SetStep(&CShopScene::StepResumeFromPause);
        break;
    default:
        break;
    }
}

void CShopScene::ReadPlanResult()
{
    const int result = TakeResult(_plan_dialog.get());
    // Only back, plan and escape close the dialog; any other result keeps it open.
    if (result != CPlanBuildDialog::RESULT_BACK && result != CPlanBuildDialog::RESULT_PLAN &&
        result != CPlanBuildDialog::RESULT_ESCAPE)
        return;
    _runner.SetStep(&CShopScene::StepClosePlanDialog);
    // The plan is given only for RESULT_PLAN; back and escape close the dialog without one.
    if (result == CPlanBuildDialog::RESULT_PLAN)
        if (CUser* user = user_holder.Get())
            user->GivePlan(_plan_dialog->GetConstructionId());
}

void CShopScene::ReadHelpResult()
{
    if (TakeResult(_common_dialogs->GetHelpDialog().get()) == CHelpDialog::RESULT_BACK)
        _runner.SetStep(&CShopScene::StepCloseHelp);
}

void CShopScene::ReadHintResult()
{
    const int result = TakeResult(_hint_dialog.get());
    // Skipping the tutorials cancels them in the user events and then closes the hint the same way
    // continue does.
    if (result == hint_skip_tutorials)
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->CancelTutorials();
    if (result == hint_continue || result == hint_skip_tutorials)
        _runner.SetStep(&CShopScene::StepCloseHint);
}

void CShopScene::ReadTrophyRoomResult()
{
    if (TakeResult(_common_dialogs->GetTrophyRoomDialog().get()) == CTrophyRoomDialog::RESULT_BACK)
        _runner.SetStep(&CShopScene::StepCloseTrophyRoom);
}

void CShopScene::OnLeftDown()
{
    // In other states a click does nothing, except during the two celebration steps, where it sets
    // the skip flag for them to read.
    const int state = _runner.GetState();
    if (state == SHOP_STATE_SHOPPING) {
        // A click on the city (not on a panel over it) goes to the city scene.
        const CGameTopPanel* top = TopPanel();
        // The top panel may be absent; then only the bottom panel can hold the click back.
        if ((!top || !top->IsHovered()) && !_bottom_panel->IsHovered())
            _runner.SetStep(&CShopScene::StepExitToCity);
    } else if (_runner.IsCurrentStep(&CShopScene::StepEpochComplete) ||
               _runner.IsCurrentStep(&CShopScene::StepFinalBuild)) {
        // Only the celebrations can be hurried.
        _skip_request = true;
    }
}

void CShopScene::OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b)
{
    // A press on a construction in the city is handled as a click, so while shopping it leaves for
    // the city and during a celebration it asks for a skip.
    if (kind == CCommonCity::construction_pressed) {
        OnLeftDown();
        return;
    }
    if (kind == cheat_keys_notification) {
        // Debug keys act only while the scene is active and the player is shopping.
        if (GetSceneState() == ovra::SCENE_ACTIVE && _runner.GetState() == SHOP_STATE_SHOPPING)
            ApplyDebugKeys();
        return;
    }
    if (kind != hint_queued_notification)
        return;
    // Queued in any state; ReadShoppingResults shows it the next time the shop waits for the
    // player.
    if (const std::optional<int> slot = HintSlotFor(GetId(), a, b))
        _hint_queue.push_back(*slot);
}

void CShopScene::ApplyDebugKeys()
{
    const ovra::IKeyboard& keyboard = *ovra::kernel::keyboard.get();
    // One key per notification: F9 is checked before F8, and F8 before F7.
    if (keyboard.IsPressed(ovra::KEY_F9)) {
        // The whole epoch, whatever the player's resources.
        CUser* user = user_holder.Get();
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        if (!user || !epochs)
            return;
        // Goes over the current list: a missing plan is given first, then each unbought
        // construction is bought, so buying the last one of an epoch starts its celebration as any
        // purchase does.
        for (unsigned i = 0; i < epochs->GetConstructionCount(); ++i) {
            const std::string& id = epochs->GetConstruction(i).id;
            if (!user->HasConstructionPlan(id))
                user->GivePlan(id);
            if (!user->IsConstructionBought(id))
                BuyConstruction(static_cast<int>(i));
        }
    } else if (keyboard.IsPressed(ovra::KEY_F8)) {
        _runner.SetStep(&CShopScene::StepGameComplete);
    } else if (keyboard.IsPressed(ovra::KEY_F7)) {
        SwapEndDialogs();
    }
}

void CShopScene::SwapEndDialogs()
{
    // Decided on the state before the press: a dialog without an opening transition is shown
    // at once, and would otherwise be swapped away in the same press.
    const bool complete_shown = _shop_complete_dialog->GetShowState() == ovra::WIDGET_SHOWN;
    // With neither dialog shown, a press shows the shop-complete dialog and hides the fail dialog;
    // the next press reverses them.
    if (complete_shown) {
        _shop_complete_dialog->Hide();
        _game_fail_dialog->Show();
    } else {
        _shop_complete_dialog->Show();
        _game_fail_dialog->Hide();
    }
}
