// The adventure's ends of a level: a lost level offers extra time for a resource, costs a life
// or ends the adventure; a won level shows its tally and goes on to the next level or to the
// shop. The player's progress is saved as each of these happens, so that quitting at any moment
// never brings a lost level or bought time back.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/adventure_dialogs.h"
#include "Scenes/Game/adventure_level_complete_dialog.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"


namespace {

// The resources are the user counters numbered 1 to 3; RichestResource only compares these three.
constexpr int first_resource = 1;
constexpr int last_resource = 3;

// The resource the player has most of; the lower one of equals.
int RichestResource(const CUser& user)
{
    // Starting from the first and replacing only on a strictly greater count keeps the lowest
    // index among ties: with counters 5, 7 and 7 the result is resource 2.
    int chosen = first_resource;
    for (int resource = first_resource + 1; resource <= last_resource; ++resource)
        if (user.GetCounter(resource) > user.GetCounter(chosen))
            chosen = resource;
    return chosen;
}

} // namespace

// A lost level with fewer than two lives left ends the adventure; with 2 lives the lives-left
// dialog is chosen, and its replay takes one, leaving 1.
CGameScene::Step CGameScene::LostLevelStep() const
{
    return user_holder.Get()->GetCounter(COUNTER_LIVES) < 2 ? &CGameScene::StepAdventureGameOver
                                                            : &CGameScene::StepAdventureLivesLeft;
}

// Runs when the level's time runs out and picks the next step: the extra-time offer, or straight
// to losing the level.
void CGameScene::DecideAdventureTimeOut()
{
    const CUser& user = *user_holder.Get();
    const CGameAdventureDepot& adventure = *adventure_depot_holder.Get();
    // Only the richest resource is checked, so if it cannot pay the price, none of the three can
    // and no offer is made.
    const int resource = RichestResource(user);
    // The purchase number counts this level's earlier purchases plus one: 1 for the first offer, 2
    // after one purchase. StepBuyExtraTime raises it, so the price can rise with each purchase.
    const int purchase = static_cast<int>(_field->GetStatistics().n_extra_time_used) + 1;
    const int price = adventure.GetExtraTimePrice(
        static_cast<int>(user.GetLevel(GAME_MODE_ADVENTURE, 0)), purchase);
    if (user.GetCounter(resource) >= price) {
        // The dialog keeps the seconds, the price and the resource; StepBuyExtraTime later reads
        // them back from it to charge the player and add the time.
        _adventure.buy_time->Setup(adventure._add_time, price, resource);
        _runner.SetStep(&CGameScene::StepOfferExtraTime);
    } else {
        _runner.SetStep(LostLevelStep());
    }
}

void CGameScene::StepOfferExtraTime()
{
    CAdventureBuyExtraTimeDialog& dialog = *_adventure.buy_time;
    // Sub-step 0 shows the offer and dims the scene once. Later frames poll the dialog until it
    // has finished showing and the player has answered.
    if (_runner.GetSubStep() == 0) {
        dialog.Show();
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(1);
        return;
    }
    if (dialog.IsShowing())
        return;
    switch (TakeResult(&dialog)) {
    case CAdventureBuyExtraTimeDialog::RESULT_BUY:
        _runner.Finish();
        _runner.SetStep(&CGameScene::StepBuyExtraTime);
        return;
    case CAdventureBuyExtraTimeDialog::RESULT_DECLINE:
        _runner.Finish();
        _runner.SetStep(&CGameScene::StepDeclineExtraTime);
        return;
    // No answer yet: stay in this step and ask again on the next frame.
    default:
        return;
    }
}

void CGameScene::StepBuyExtraTime()
{
    CAdventureBuyExtraTimeDialog& dialog = *_adventure.buy_time;
    switch (_runner.GetSubStep()) {
    case 0:
        // The charge, the added time and the raised purchase count all come before SaveProgress,
        // so the saved state holds the payment together with the time it bought.
        user_holder.Get()->AddCounter(dialog.GetResource(), -dialog.GetPrice());
        _levels._cur_level->play_timer.AddTime(dialog.GetSeconds());
        UpdateLevelTime();
        ++_field->GetStatistics().n_extra_time_used;
        SaveProgress();
        dialog.Hide();
        _dim_fader->FadeTo(0);
        _runner.SetSubStep(1);
        return;
    default:
        // The dialog hides while the scene undims; play resumes only when both are done. The level
        // is continued rather than reloaded because the field still holds it.
        ReturnToPlay(!_dim_fader->IsFading() && !dialog.IsHiding(), 1, true);
        return;
    }
}

// Brings the field back and ends the current step in two sub-steps that start at first_sub_step.
// The first waits for ready and then starts showing the field. The next waits until the field has
// finished showing, then switches to playing. continue_play is set only where the interrupted
// level goes on; the replay paths load a new level and pass false.
void CGameScene::ReturnToPlay(bool ready, int first_sub_step, bool continue_play)
{
    if (_runner.GetSubStep() == first_sub_step) {
        if (!ready)
            return;
        CGameField::ShowWidget(*_field);
        _runner.SetSubStep(first_sub_step + 1);
        return;
    }
    if (_field->IsShowing())
        return;
    if (continue_play)
        _field->ContinuePlay();
    _runner.Finish();
    _runner.SetState(GAME_STATE_PLAYING);
}

// Replays a lost level in four phases: hide the field under the dim, reload through load_again,
// wait for the dialog's done result, then undim and return to play. Any other result leaves it
// waiting in sub-step 2.
void CGameScene::ReplayLostLevel(ovra::CGuiDialogEx& dialog, int done,
                                 const std::function<void()>& load_again)
{
    switch (_runner.GetSubStep()) {
    case 0:
        CGameField::HideWidget(*_field);
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (_dim_fader->IsFading() || _field->IsHiding())
            return;
        // load_again runs while the field is hidden and the scene is dimmed, so the reloaded level
        // is never seen half built.
        load_again();
        dialog.Show();
        _runner.SetSubStep(2);
        return;
    case 2:
        if (dialog.IsShowing() || TakeResult(&dialog) != done)
            return;
        dialog.Hide();
        _dim_fader->FadeTo(0);
        _runner.SetSubStep(3);
        return;
    default:
        // Sub-step 3 is where ReturnToPlay begins. false: the freshly loaded level starts anew
        // instead of continuing.
        ReturnToPlay(!_dim_fader->IsFading() && !dialog.IsHiding(), 3, false);
        return;
    }
}

void CGameScene::StepDeclineExtraTime()
{
    CAdventureBuyExtraTimeDialog& dialog = *_adventure.buy_time;
    if (_runner.GetSubStep() == 0) {
        // The field hides together with the dialog, but only the dialog's hiding is waited for
        // before the next step is chosen.
        CGameField::HideWidget(*_field);
        dialog.Hide();
        _runner.SetSubStep(1);
        return;
    }
    if (dialog.IsHiding())
        return;
    _runner.Finish();
    // Declining is treated like having no means to buy: the remaining lives decide between game
    // over and the lives-left replay.
    _runner.SetStep(LostLevelStep());
}

void CGameScene::StepAdventureLivesLeft()
{
    ReplayLostLevel(*_adventure.lives_left, CAdventureLivesLeftDialog::RESULT_DONE, [this]() {
        CUser& user = *user_holder.Get();
        // The life is taken, the level is reloaded and the progress is saved, in that order, so
        // the save already holds the lost life: 3 lives become 2 before the replay is offered.
        user.AddCounter(COUNTER_LIVES, -1);
        _field->GetStatistics().AddLivesLoss(1);
        user.FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
        LoadLevel();
        SaveProgress();
    });
}

// Everything goes at once behind the black screen: the level and the adventure end.
void CGameScene::LeaveAdventure()
{
    // SetShownNow hides at once, without animation, since the screen is already black at this
    // point.
    SetShownNow(*_adventure.game_over, false);
    SetShownNow(*_adventure.misericorde, false);
    SetShownNow(*_field, false);
    if (_common_dialogs)
        _common_dialogs->HideAllNow();
    SetShownNow(*_time_panel, false);
    SetShownNow(*_bonus_panel, false);
    _dim_fader->SetAlpha(0);
    CUser& user = *user_holder.Get();
    // The level is finished before the adventure itself, and both are saved before the scene is
    // left for the menu.
    user.FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    user.FinishAdventure();
    SaveProgress();
    LeaveScene(GAME_RESULT_MENU);
}

void CGameScene::StepAdventureGameOver()
{
    // Named sub-steps. resumed is the value ReturnToPlay moves to after resume, and the default
    // case handles it.
    enum { hide_field, show_dialog, game_over, leave, misericorde, play_again, resume, resumed };
    CAdventureGameOverDialog& over = *_adventure.game_over;
    CAdventureMisericordeDialog& mercy = *_adventure.misericorde;
    CUser& user = *user_holder.Get();
    // Both ways out of the adventure go through here: hide the common dialogs and the panels, fade
    // to black, then LeaveAdventure runs once the fade is over.
    const auto fade_to_black = [this]() {
        if (_common_dialogs)
            _common_dialogs->HideAll();
        CGameField::HideWidget(*_time_panel);
        CGameField::HideWidget(*_bonus_panel);
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(leave);
    };
    switch (_runner.GetSubStep()) {
    case hide_field:
        CGameField::HideWidget(*_field);
        _runner.SetSubStep(show_dialog);
        return;
    case show_dialog:
        if (_field->IsHiding())
            return;
        // Once the city is complete the player may play on with fresh lives.
        if (user.AllEpochsDone()) {
            mercy.Show();
            _runner.SetSubStep(misericorde);
        } else {
            over.Show();
            _runner.SetSubStep(game_over);
        }
        _dim_fader->FadeTo(dim_alpha);
        return;
    case game_over:
        if (_dim_fader->IsFading() || over.IsShowing())
            return;
        if (TakeResult(&over) == CAdventureGameOverDialog::RESULT_DONE) {
            over.Hide();
            fade_to_black();
        }
        return;
    case leave:
        if (!_black_fader->IsFading())
            LeaveAdventure();
        return;
    case misericorde:
        if (_dim_fader->IsFading() || mercy.IsShowing())
            return;
        switch (TakeResult(&mercy)) {
        case CAdventureMisericordeDialog::RESULT_CONTINUE:
            // Hiding both dialogs lets play_again wait on whichever of them is still hiding.
            over.Hide();
            mercy.Hide();
            _dim_fader->FadeTo(0);
            _runner.SetSubStep(play_again);
            return;
        case CAdventureMisericordeDialog::RESULT_GIVE_UP:
            mercy.Hide();
            fade_to_black();
            return;
        default:
            return;
        }
    case play_again:
        if (_dim_fader->IsFading() || over.IsHiding() || mercy.IsHiding())
            return;
        // Adds the start lives minus one to what is left: with 1 life left and a start of 5 lives,
        // 1 + 4 gives 5.
        user.AddCounter(COUNTER_LIVES, common_depot_holder.Get()->_start_lives - 1);
        user.FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
        LoadLevel();
        SaveProgress();
        _runner.SetSubStep(resume);
        // The level is loaded and saved; falling through lets ReturnToPlay start showing the field
        // in this same frame, from sub-step resume.
        [[fallthrough]];
    default:
        ReturnToPlay(true, resume, false);
        return;
    }
}

// Drops the channel so that StepAdventureLevelComplete no longer waits on the jingle.
void CGameScene::ReleaseLevelCompleteSound() { _level_complete_channel = nullptr; }

void CGameScene::StepAdventureLevelComplete()
{
    CAdventureLevelCompleteDialog& dialog = *_adventure.level_complete;
    switch (_runner.GetSubStep()) {
    case 0:
        HidePanels();
        _sound_theme.Pause();
        // The theme is paused and the jingle is kept as a tracked channel, so sub-step 1 can wait
        // for it to end.
        _level_complete_channel =
            PlayTrackedSound(adventure_depot_holder.Get()->_level_complete_sound);
        _runner.SetSubStep(1);
        return;
    case 1:
        // The top panel exists only in some modes, so it is checked only when present; the field
        // starts hiding only once every panel has hidden and the jingle has stopped.
        if ((_mode_top_panel && _mode_top_panel->IsHiding()) || _time_panel->IsHiding() ||
            _bonus_panel->IsHiding() ||
            (_level_complete_channel && _level_complete_channel->IsPlaying()))
            return;
        CGameField::HideWidget(*_field);
        ReleaseLevelCompleteSound();
        _sound_theme.Play();
        _runner.SetSubStep(2);
        return;
    case 2:
        if (_field->IsHiding())
            return;
        dialog.ShowWithStatistics(_field->GetStatistics());
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(3);
        return;
    default: {
        if (_dim_fader->IsFading() || dialog.IsShowing() ||
            TakeResult(&dialog) != CAdventureLevelCompleteDialog::RESULT_CLOSE)
            return;
        const CUser& user = *user_holder.Get();
        const int levels = common_depot_holder.Get()->GetLevelCount(GAME_MODE_ADVENTURE);
        // The next level follows only when all epochs are done and one more level exists: with 30
        // levels, level 29 gives 30 ≤ 30 and goes on, while level 30 gives 31 and goes to the
        // shop. Before all epochs are done the shop is always next.
        const bool next = user.AllEpochsDone() &&
                          static_cast<int>(user.GetLevel(GAME_MODE_ADVENTURE, 0)) + 1 <= levels;
        _runner.Finish();
        _runner.SetStep(next ? &CGameScene::StepAdventureNextLevel
                             : &CGameScene::StepAdventureToShop);
        return;
    }
    }
}

void CGameScene::StepAdventureNextLevel()
{
    CUser& user = *user_holder.Get();
    switch (_runner.GetSubStep()) {
    case 0:
        // The advanced level is saved at once, before the fade, so quitting during the fade still
        // resumes at the new level.
        user.FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
        user.NextLevel(GAME_MODE_ADVENTURE, 0);
        SaveProgress();
        _adventure.level_complete->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(2);
        return;
    case 2:
        if (_black_fader->IsFading())
            return;
        // Behind the black screen: load the level, pick new media for it, apply its background and
        // music, and save again with these choices.
        LoadLevel();
        user.RandomizeMedia();
        SetBackground(static_cast<int>(user.GetLevelBackground(GAME_MODE_ADVENTURE)));
        _sound_theme.SetMusic(user.GetLevelMusic(GAME_MODE_ADVENTURE));
        SaveProgress();
        // The tally dialog and the dim vanish at once so that the fade-in shows only the new
        // level.
        SetShownNow(*_adventure.level_complete, false);
        _dim_fader->SetAlpha(0);
        _black_fader->FadeTo(0);
        _runner.SetSubStep(3);
        return;
    default:
        // Sub-step 3 onward is handled by ShowFieldAndPanelsAfterFade.
        ShowFieldAndPanelsAfterFade(3);
        return;
    }
}

void CGameScene::StepAdventureToShop()
{
    switch (_runner.GetSubStep()) {
    case 0: {
        CUser& user = *user_holder.Get();
        user.FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
        // The adventure goes on in the shop: the menu's adventure opens the shop from now on.
        user._adv_cur_scene = 1;
        SaveProgress();
        _adventure.level_complete->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(2);
        return;
    }
    default:
        if (_black_fader->IsFading())
            return;
        // The dialog's hiding is cut short once the screen is black, then the scene hands over to
        // the shop.
        _adventure.level_complete->FinishHiding();
        LeaveScene(GAME_RESULT_SHOP);
        return;
    }
}
