// The end of the adventure: the constructions of the final list built for free with a last
// celebration, the game-complete dialog with its credits, and the extras' finale, which raises
// the final constructions the player owns.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace {

// The level the extras' finale raises the final constructions to.
constexpr int finale_upgrade = 1;

} // namespace

// The single salvo that ends the final build and the extras' finale, once the fanfares are on
// their way in phase `first_phase`: true when its last firework has burnt out, in the phase two
// after it.
bool CShopScene::RunSalvo(int first_phase)
{
    const int phase = _runner.GetSubStep() - first_phase;
    if (phase == 0) {
        if (AreFanfaresShowing())
            return false;
        StartCelebration(true);
        _runner.SetSubStep(first_phase + 1);
        return false;
    }
    if (phase == 1) {
        if (!_celebration_timer.IsExpired())
            return false;
        EndCelebration();
        _skip_request = false;
        _runner.SetSubStep(first_phase + 2);
        return false;
    }
    return !_fireworks->HasRunningFireworks();
}

void CShopScene::StepFinalBuild()
{
    switch (_runner.GetSubStep()) {
    case 0: {
        SetCityInfoEnabled(false);
        // After the last epoch the current list is the final one, and it costs nothing.
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        const CUser* user = user_holder.Get();
        const unsigned count = epochs ? epochs->GetConstructionCount() : 0u;
        for (unsigned index = 0; index < count; ++index)
            if (user && !user->IsConstructionBought(epochs->GetConstruction(index).id))
                BuyConstruction(static_cast<int>(index));
        _runner.SetSubStep(1);
        return;
    }
    case 1:
        if (IsAnyConstructionBusy())
            return;
        ShowFanfares();
        _skip_request = false;
        _runner.SetSubStep(2);
        return;
    default:
        if (!RunSalvo(2))
            return;
        HideFanfaresNow();
        FadeCelebrationSound();
        _sound_theme.Play();
        // Every construction of the game now stands: the shop's frame starts the credits.
        _runner.Finish();
        _runner.SetState(SHOP_STATE_SHOPPING);
        return;
    }
}

void CShopScene::StepGameComplete()
{
    switch (_runner.GetSubStep()) {
    case 0:
        SetCityInfoEnabled(false);
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    case 1: {
        if (_black_fader->IsFading())
            return;
        // Built only for the end of the game, and dropped after it.
        const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(shop_file));
        _game_complete_dialog = boost::make_shared<CGameCompleteDialog>(
            file->SelectNode(GetId()).SelectNode("Dialogs").SelectNode("GameCompleteDialog"));
        _game_complete_dialog->SetParent(this);
        _game_complete_dialog->Show();
        _runner.SetSubStep(2);
        return;
    }
    case 2:
        _runner.SetSubStep(3);
        _black_fader->FadeTo(clear_alpha);
        return;
    case 3:
        if (_black_fader->IsFading() ||
            TakeResult(_game_complete_dialog.get()) != SHOP_DIALOG_OK)
            return;
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(4);
        return;
    default:
        if (_black_fader->IsFading())
            return;
        if (CUser* user = user_holder.Get())
            user->CompleteAdventure();
        SaveProgress();
        _game_complete_dialog->HideNow();
        _game_complete_dialog->RemoveFromParent();
        _game_complete_dialog.reset();
        SetCityInfoEnabled(true);
        LeaveScene(SHOP_RESULT_MENU);
        return;
    }
}

void CShopScene::StepExtrasFinale()
{
    switch (_runner.GetSubStep()) {
    case 0:
        SetCityInfoEnabled(false);
        _black_fader->FadeIn(black_alpha, clear_alpha);
        _runner.SetSubStep(1);
        return;
    case 1: {
        if (_black_fader->IsFading())
            return;
        // Only what the player owns is raised; the rest of the final list stays as it is.
        CUser* user = user_holder.Get();
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        if (user && epochs)
            for (const ConstructionData& construction : epochs->_game_complete.constructions)
                if (user->IsConstructionBought(construction.id)) {
                    user->SetConstructionUpgrade(construction.id,
                                                 static_cast<unsigned>(finale_upgrade));
                    if (_common_city)
                        _common_city->UpgradeConstruction(construction.id, finale_upgrade);
                }
        _runner.SetSubStep(2);
        return;
    }
    case 2:
        if (IsAnyConstructionBusy())
            return;
        if (CUser* user = user_holder.Get())
            user->CompleteExtras();
        SaveProgress();
        ShowFanfares();
        _runner.SetSubStep(3);
        return;
    case 3:
    case 4:
    case 5:
        if (!RunSalvo(3))
            return;
        FadeCelebrationSound();
        HideFanfares();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(6);
        return;
    default:
        if (_black_fader->IsFading())
            return;
        _left_fanfare->FinishHiding();
        _right_fanfare->FinishHiding();
        LeaveScene(SHOP_RESULT_MENU);
        return;
    }
}
