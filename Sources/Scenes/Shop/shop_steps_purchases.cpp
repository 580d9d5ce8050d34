// Buying constructions and the steps that move the adventure on from the shop: the next level,
// the celebrations, the end of the adventure. For now the plain way through: a purchase is
// booked and paid, the next level is played, and the rest ends in the shop or the menu.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

namespace {

constexpr int first_resource = 1;
constexpr int last_resource = 4;

} // namespace

void CShopScene::BuyConstruction(int index)
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    CUser* user = user_holder.Get();
    if (!epochs || !user || index < 0)
        return;
    const auto slot = static_cast<unsigned>(index);
    const std::string id = epochs->GetConstruction(slot).id;
    if (_common_city)
        _common_city->UpgradeConstruction(id, 0);
    user->BuyConstruction(id);
    for (int resource = first_resource; resource <= last_resource; ++resource)
        user->AddCounter(resource, -epochs->GetPrice(slot, resource));
    _bottom_panel->Refresh();
}

void CShopScene::StepNextLevel()
{
    CUser* user = user_holder.Get();
    const CGameCommonDepot* common = common_depot_holder.Get();
    if (_runner.GetSubStep() == 0) {
        const bool levels_left =
            user && common &&
            static_cast<int>(user->_adv_n_completed_levels) < common->GetLevelCount(GAME_MODE_ADVENTURE);
        if (!levels_left) {
            _runner.Finish();
            return;
        }
        HidePanels();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    }
    if (_black_fader->IsFading() || ArePanelsHiding())
        return;
    StopConstructionEffects();
    user->NextLevel(0, 0);
    LeaveScene(SHOP_RESULT_GAME);
}

void CShopScene::StepGameFail() { LeaveScene(SHOP_RESULT_MENU); }

void CShopScene::StepEpochComplete() { _runner.Finish(); }

void CShopScene::StepFinalBuild() { _runner.Finish(); }

void CShopScene::StepGameComplete() { LeaveScene(SHOP_RESULT_MENU); }

void CShopScene::StepExtrasFinale() { LeaveScene(SHOP_RESULT_MENU); }

void CShopScene::StartCelebration(bool) {}

void CShopScene::FadeCelebrationSound() {}
