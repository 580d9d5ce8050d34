// Buying a construction, and the way on from the shop: the next level or, once the levels are
// used up, the warning that something can still be bought and the failed adventure.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

namespace {

// The counters a price may name; one it does not name costs nothing.
constexpr int first_priced_counter = 1;
// Counters 1 through 4 inclusive are charged, four in all.
constexpr int last_priced_counter = 4;

} // namespace

// An index outside 0 to count-1 (e.g. -1, or equal to the count) or a missing depot or user
// returns without any change.
void CShopScene::BuyConstruction(int index)
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    CUser* user = user_holder.Get();
    if (!epochs || !user || index < 0 ||
        static_cast<unsigned>(index) >= epochs->GetConstructionCount())
        return;
    const auto slot = static_cast<unsigned>(index);
    // The id is copied once, and the same value is used for the city, the user and the epoch
    // check.
    const std::string id = epochs->GetConstruction(slot).id;
    if (_common_city)
        _common_city->UpgradeConstruction(id, 0);
    user->BuyConstruction(id);
    // Each counter in the range is lowered by the slot's price for it. For example, a price of 30
    // on counter 2 becomes AddCounter(2, -30).
    for (int counter = first_priced_counter; counter <= last_priced_counter; ++counter)
        user->AddCounter(counter, -epochs->GetPrice(slot, counter));
    _bottom_panel->Refresh();
    // The celebration is queued only if it would not follow the last epoch and every construction
    // of the depot is now owned.
    if (!user->AllEpochsDone() && IsEpochBought()) {
        _runner.SetStep(&CShopScene::StepEpochComplete);
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->OnEpisodeCompleted();
    }
    // Paid for is paid for: the purchase must not be lost if the game stops before the next save.
    SaveProgress();
}

void CShopScene::SaveProgress()
{
    if (CUserProfiles* profiles = user_profiles_holder.Get())
        profiles->SaveCurUser();
}

// The order of checks matters: levels left always win, then all epochs done leads to the final
// build, then an affordable construction raises a warning, and otherwise the adventure fails.
void CShopScene::StepNextLevel()
{
    CUser* user = user_holder.Get();
    if (!user) {
        _runner.Finish();
        return;
    }
    switch (_runner.GetSubStep()) {
    case 0: {
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        if (user->HasAdventureLevelsLeft()) {
            HidePanels();
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(1);
        } else if (user->AllEpochsDone()) {
            _runner.Finish();
            _runner.SetStep(&CShopScene::StepFinalBuild);
        } else if (epochs && epochs->HasAffordableConstruction()) {
            _build_warning_dialog->Show();
            DimBelow(*_build_warning_dialog);
            DimTo(dim_alpha);
            _runner.SetSubStep(2);
        } else {
            _runner.Finish();
            _runner.SetStep(&CShopScene::StepGameFail);
        }
        return;
    }
    case 1:
        if (_black_fader->IsFading() || ArePanelsHiding())
            return;
        StopConstructionEffects();
        user->NextLevel(0, 0);
        SaveProgress();
        LeaveScene(SHOP_RESULT_GAME);
        return;
    case 2:
        if (_build_warning_dialog->IsShowing())
            return;
        // Any other result keeps the step waiting on the warning dialog.
        switch (TakeResult(_build_warning_dialog.get())) {
        case SHOP_DIALOG_OK: // go on shopping
            _build_warning_dialog->Hide();
            _dim_fader->FadeTo(clear_alpha);
            _runner.SetSubStep(3);
            return;
        // The dim is left in place here, since StepGameFail dims again under its own dialog.
        case SHOP_DIALOG_NO:
            _build_warning_dialog->Hide();
            _runner.SetSubStep(4);
            return;
        default:
            return;
        }
    case 3:
        if (_dim_fader->IsFading() || _build_warning_dialog->IsHiding())
            return;
        _runner.Finish();
        _runner.SetState(SHOP_STATE_SHOPPING);
        return;
    // Sub-step 4, after "no": once the warning has hidden, the failed adventure follows.
    default:
        if (_build_warning_dialog->IsHiding())
            return;
        _runner.Finish();
        _runner.SetStep(&CShopScene::StepGameFail);
        return;
    }
}

// The levels are used up before the epochs: the adventure ends unfinished.
void CShopScene::StepGameFail()
{
    // Sub-step 0 hides the panels and shows the fail dialog over a dim; only an OK result moves on
    // to the black fade.
    switch (_runner.GetSubStep()) {
    case 0:
        HidePanels();
        _game_fail_dialog->Show();
        DimBelow(*_game_fail_dialog);
        DimTo(dim_alpha);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (_game_fail_dialog->IsShowing() ||
            TakeResult(_game_fail_dialog.get()) != SHOP_DIALOG_OK)
            return;
        _game_fail_dialog->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(2);
        return;
    default:
        if (_black_fader->IsFading())
            return;
        HidePanelsNow();
        _game_fail_dialog->HideNow();
        // Behind full black the dim is cleared at once, so no fade remains for the menu.
        _dim_fader->SetAlpha(clear_alpha);
        // The adventure is ended and saved before leaving, so a restart does not find it still
        // running.
        if (CUser* user = user_holder.Get())
            user->FinishAdventure();
        SaveProgress();
        LeaveScene(SHOP_RESULT_MENU);
        return;
    }
}
