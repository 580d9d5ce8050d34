// The celebration of a completed epoch: fanfares, fireworks and a looping fanfare sound over
// the city, the epoch's dialog, and then the epoch selector that leads into the next epoch or to
// the menu. After the last epoch the shop complete dialog or the final build follows instead.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/media.h"

#include <algorithm>

namespace {

constexpr float sound_fade_seconds = 1.0f;
constexpr float skipped_sound_fade_seconds = 0.6f;

} // namespace

void CShopScene::StartCelebration(bool single)
{
    _sound_theme.Stop();
    // The loop is the scene's until the next celebration replaces it; it fades out to its stop.
    const ovra::SMusicDucking no_ducking;
    if (ovra::engine::media.IsValid())
        _celebration_channel = ovra::engine::media->PlaySound(
            _celebration_sound, ovra::audio_default_volume, true, ovra::audio_default_pan,
            ovra::audio_default_speed, &no_ducking, true);
    _fireworks->Start(single);
    _celebration_timer.Stop();
    _celebration_timer.Resume();
    _celebration_timer.SetDuration(
        static_cast<uint32_t>(std::max(0, ovra::core::round(_delay_before_dialog * 1000.0f))));
}

// A loop faded only to silence would play on unheard for as long as the scene lives, holding a
// voice of the mixer: the fade ends by stopping it.
void CShopScene::FadeCelebrationSound()
{
    if (_celebration_channel)
        _celebration_channel->Slide(_skip_request ? skipped_sound_fade_seconds : sound_fade_seconds,
                                    ovra::audio_fade_out_and_stop, ovra::audio_keep_pan,
                                    ovra::audio_keep_speed);
}

void CShopScene::EndCelebration()
{
    _celebration_timer.Stop();
    HideFanfares();
    _fireworks->Finish();
    _fireworks->CancelPending();
}

void CShopScene::ShowFanfares()
{
    _left_fanfare->Show();
    _right_fanfare->Show();
}

void CShopScene::HideFanfares()
{
    _left_fanfare->Hide();
    _right_fanfare->Hide();
}

void CShopScene::HideFanfaresNow()
{
    _left_fanfare->HideNow();
    _right_fanfare->HideNow();
}

bool CShopScene::AreFanfaresShowing() const
{
    return _left_fanfare->IsShowing() || _right_fanfare->IsShowing();
}

void CShopScene::StepEpochComplete()
{
    CUser* user = user_holder.Get();
    CEpochSelectorDialog* selector =
        _common_dialogs ? _common_dialogs->GetEpochSelectorDialog().get() : nullptr;
    if (!user || !selector) {
        _runner.Finish();
        return;
    }
    switch (_runner.GetSubStep()) {
    case 0:
        // The dialog names the epoch being completed, whether it was bought just now or
        // before the player last left the shop.
        _epoch_complete_dialog->SelectEpoch(user->_i_epoch);
        HidePanels();
        _skip_request = false;
        SetCityInfoEnabled(false);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (ArePanelsHiding() || IsAnyConstructionBusy())
            return;
        // An interrupted celebration is held again from this epoch on the next entry.
        SaveProgress();
        ShowFanfares();
        _skip_request = false;
        _runner.SetSubStep(2);
        return;
    case 2:
        if (AreFanfaresShowing())
            return;
        StartCelebration(false);
        _runner.SetSubStep(3);
        return;
    case 3:
        if (!_celebration_timer.IsExpired() && !_skip_request)
            return;
        _skip_request = false;
        _celebration_timer.Stop();
        user->NextEpoch();
        SaveProgress();
        if (_common_city)
            _common_city->HideInfoNow();
        _epoch_complete_dialog->Show();
        _runner.SetSubStep(4);
        return;
    case 4:
        if (_epoch_complete_dialog->IsShowing() ||
            TakeResult(_epoch_complete_dialog.get()) != SHOP_DIALOG_OK)
            return;
        _fireworks->Finish();
        _fireworks->CancelPending();
        _epoch_complete_dialog->Hide();
        _skip_request = false;
        _runner.SetSubStep(5);
        return;
    case 5:
        if (_epoch_complete_dialog->IsHiding() ||
            (_fireworks->HasRunningFireworks() && !_skip_request))
            return;
        HideFanfares();
        FadeCelebrationSound();
        if (!user->AllEpochsDone()) {
            SetCityInfoEnabled(true);
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(6);
        } else if (user->HasAdventureLevelsLeft()) {
            _sound_theme.Play();
            _shop_complete_dialog->Show();
            DimBelow(*_shop_complete_dialog);
            DimTo(dim_alpha);
            _runner.SetSubStep(15);
        } else {
            _runner.Finish();
            _runner.SetStep(&CShopScene::StepFinalBuild);
        }
        return;
    case 6:
        if (_black_fader->IsFading())
            return;
        _fireworks->Stop();
        HideFanfaresNow();
        selector->Setup(CEpochSelectorDialog::LAYOUT_NEW_EPOCH);
        selector->Show();
        _black_fader->FadeTo(clear_alpha);
        _runner.SetSubStep(7);
        return;
    case 7:
        if (_black_fader->IsFading() || selector->IsShowing())
            return;
        selector->_is_appear_enabled = true;
        switch (TakeResult(selector)) {
        case CEpochSelectorDialog::RESULT_MENU:
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(8);
            return;
        case CEpochSelectorDialog::RESULT_CONTINUE:
            _sound_theme.Play();
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(9);
            return;
        default:
            return;
        }
    case 8:
        if (_black_fader->IsFading())
            return;
        selector->HideNow();
        LeaveScene(SHOP_RESULT_MENU);
        return;
    case 9:
        if (_black_fader->IsFading())
            return;
        selector->HideNow();
        _bottom_panel->Refresh();
        ShowPanels();
        _black_fader->FadeTo(clear_alpha);
        _runner.SetSubStep(10);
        return;
    case 10:
        if (_black_fader->IsFading() || ArePanelsShowing())
            return;
        _runner.Finish();
        _runner.SetState(SHOP_STATE_SHOPPING);
        return;
    case 15:
        if (_shop_complete_dialog->IsShowing() ||
            TakeResult(_shop_complete_dialog.get()) != SHOP_DIALOG_OK)
            return;
        _shop_complete_dialog->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(16);
        return;
    default:
        // Every construction stands, but levels remain: on to the next one.
        if (_black_fader->IsFading())
            return;
        _shop_complete_dialog->HideNow();
        _dim_fader->SetAlpha(clear_alpha);
        user->NextLevel(0, 0);
        SaveProgress();
        LeaveScene(SHOP_RESULT_GAME);
        return;
    }
}
