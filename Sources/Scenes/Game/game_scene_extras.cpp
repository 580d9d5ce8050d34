// The extras: a level lost on time is played again at no cost, a won level leads to the next,
// and the last one ends the extras: the first time with the game-complete dialog and the shop.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/time_game_panel.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

// Unlike the adventure's replay, the reload only finishes and reloads the level; no counter
// changes and nothing is saved here.
void CGameScene::StepExtrasTryAgain()
{
    ReplayLostLevel(*_extras.try_again, CExtrasTryAgainDialog::RESULT_DONE, [this]() {
        user_holder.Get()->FinishPlayingLevel(GAME_MODE_NONE, 0);
        LoadLevel();
    });
}

void CGameScene::StepExtrasLevelComplete()
{
    CExtrasLevelCompleteDialog& dialog = *_extras.level_complete;
    // While this returns false, play is still closing for the tally and the switch below does not
    // run.
    if (!ClosePlayForLevelComplete(false))
        return;
    switch (_runner.GetSubStep()) {
    case 2:
        if (_field->IsHiding())
            return;
        dialog.ShowWithStatistics(&_field->GetStatistics());
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(3);
        return;
    default: {
        if (_dim_fader->IsFading() || dialog.IsShowing() ||
            TakeResult(&dialog) != CExtrasLevelCompleteDialog::RESULT_OK)
            return;
        const int levels = common_depot_holder.Get()->GetLevelCount(GAME_MODE_EXTRAS);
        // The last level is reached when one more would exceed the count: with 20 levels, level 20
        // gives 21 > 20 and the extras end.
        const bool last = static_cast<int>(user_holder.Get()->GetLevel(GAME_MODE_EXTRAS, 0)) + 1 > levels;
        _runner.Finish();
        _runner.SetStep(last ? &CGameScene::StepExtrasGameComplete : &CGameScene::StepExtrasNextLevel);
        return;
    }
    }
}

void CGameScene::StepExtrasNextLevel()
{
    CUser& user = *user_holder.Get();
    switch (_runner.GetSubStep()) {
    case 0:
        user.FinishPlayingLevel(GAME_MODE_NONE, 0);
        // The level advances before the fade, but the profile is saved only after the new level
        // has loaded behind the black screen.
        user.NextLevel(GAME_MODE_NONE, 0);
        _extras.level_complete->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (_black_fader->IsFading())
            return;
        LoadLevel();
        SetBackground(static_cast<int>(user.GetLevelBackground(GAME_MODE_EXTRAS)));
        _sound_theme.SetMusic(user.GetLevelMusic(GAME_MODE_EXTRAS));
        if (CUserProfiles* profiles = user_profiles_holder.Get())
            profiles->SaveCurUser();
        // The tally and the dim vanish at once, so the fade-in shows only the new level.
        SetShownNow(*_extras.level_complete, false);
        _dim_fader->SetAlpha(0);
        _black_fader->FadeTo(0);
        _runner.SetSubStep(2);
        return;
    default:
        ShowFieldAndPanelsAfterFade(2);
        return;
    }
}

void CGameScene::StepExtrasGameComplete()
{
    CUser& user = *user_holder.Get();
    CExtrasGameCompleteDialog& dialog = *_extras.game_complete;
    switch (_runner.GetSubStep()) {
    case 0:
        user.FinishPlayingLevel(GAME_MODE_NONE, 0);
        _extras.level_complete->Hide();
        // Extras completed before end quietly: they are marked complete, the screen fades, and the
        // default sub-step leaves for the menu. The first completion goes through the dialog to
        // the shop instead.
        if (user._ext_was_completed) {
            user.CompleteExtras();
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(4);
        } else {
            // The extras go on in the shop.
            user._ext_cur_scene = 1;
            _runner.SetSubStep(1);
        }
        return;
    case 1:
        // The game-complete dialog waits for the tally to finish hiding, so the two never overlap.
        if (_extras.level_complete->IsHiding())
            return;
        dialog.Show();
        _runner.SetSubStep(2);
        return;
    case 2:
        if (dialog.IsShowing() || TakeResult(&dialog) != CExtrasGameCompleteDialog::RESULT_OK)
            return;
        dialog.Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(3);
        return;
    case 3:
        if (_black_fader->IsFading())
            return;
        // The dialog's hiding is cut short behind the black screen, then the scene leaves for the
        // shop.
        dialog.FinishHiding();
        LeaveScene(GAME_RESULT_SHOP);
        return;
    default:
        if (_black_fader->IsFading())
            return;
        // Reached only from sub-step 4, when the extras were completed before: once the fade ends,
        // the tally finishes hiding and the scene leaves for the menu.
        _extras.level_complete->FinishHiding();
        LeaveScene(GAME_RESULT_MENU);
        return;
    }
}
