// The blitz run: a won level may bring a cup and moves on to the next level, a level lost on time
// ends the run, and the pause dialog's restart goes back to the run's restart point (in the
// tourney, to the start of the level).

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/blitz_dialogs.h"
#include "Scenes/Game/blitz_top_panel.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "User/game_mode.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

namespace {

// A cup is shown when the run reaches its win count further than any run of the player's
// booked at this difficulty.
bool IsNewCup(unsigned n_wins)
{
    // The win count must be one the blitz data marks as a cup; otherwise no cup is shown at all.
    if (!blitz_depot_holder.Get()->IsCupWinCount(static_cast<int>(n_wins)))
        return false;
    const CHiscores& hiscores = *hiscores_holder.Get();
    const CHiscores::BlitzTable& table = hiscores.GetBlitzTable(user_holder.Get()->_blz_difficulty);
    // A negative index means the player has no booked run at this difficulty, so any cup count is
    // new. Otherwise, with a cup at 10 wins, a best run of 8 wins makes it new and a best of 12
    // does not.
    const int best = hiscores.FindCurUserBlitz(table);
    return best < 0 || table[static_cast<size_t>(best)].n_wins < n_wins;
}

const CUser::BlitzData& BlitzRunInPlay(const CUser& user)
{
    // Indexes the per-difficulty blitz data by the current difficulty, so the difficulty has to be
    // a valid index into _blitz.
    return user._blitz[static_cast<size_t>(user._blz_difficulty)];
}

} // namespace

void CGameScene::StepBlitzLevelComplete()
{
    CUser& user = *user_holder.Get();
    CBlitzCupGainDialog& cup_dialog = *_blitz.cup_gain;
    switch (_runner.GetSubStep()) {
    case 0:
        // The field hides, the panels' timer restarts and the jingle plays, all in the same frame.
        CGameField::HideWidget(*_field);
        RestartPanelsTimer();
        _sound_theme.Pause();
        _level_complete_channel = PlayTrackedSound(adventure_depot_holder.Get()->_level_complete_sound);
        _runner.SetSubStep(1);
        return;
    case 1:
        // Waits only while the timer is running and the field is still hiding; either ending lets
        // the panels start to hide.
        if (!_panels_timer.IsExpired() && _field->IsHiding())
            return;
        HidePanels();
        _runner.SetSubStep(2);
        return;
    case 2: {
        if (ArePanelsHiding() || _field->IsHiding())
            return;
        const unsigned n_wins = BlitzRunInPlay(user).n_wins;
        // The cup check reads the run's win count as it stands, before NextLevel is called in
        // sub-step 5.
        if (IsNewCup(n_wins)) {
            cup_dialog.ShowCup(blitz_depot_holder.Get()->GetCup(static_cast<int>(n_wins)));
            _dim_fader->FadeTo(dim_alpha);
            _runner.SetSubStep(3);
        } else {
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(4);
        }
        return;
    }
    case 3:
        if (cup_dialog.IsShowing() || TakeResult(&cup_dialog) != CBlitzCupGainDialog::RESULT_OK)
            return;
        cup_dialog.Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(4);
        return;
    case 4:
        if (_black_fader->IsFading())
            return;
        // Behind the black screen the cup dialog, if shown, and the dim are cleared at once.
        // Falling through loads the next level in this same frame.
        cup_dialog.HideNow();
        _dim_fader->SetAlpha(0);
        _runner.SetSubStep(5);
        [[fallthrough]];
    case 5:
        // Advance the level, load it, set its background and music, then save the profile when one
        // is available, all before fading back in.
        user.FinishPlayingLevel(GAME_MODE_NONE, 0);
        user.NextLevel(GAME_MODE_NONE, 0);
        LoadLevel();
        SetBackground(static_cast<int>(user.GetLevelBackground(GAME_MODE_NONE)));
        _sound_theme.Play();
        _sound_theme.SetMusic(user.GetLevelMusic(GAME_MODE_NONE));
        if (CUserProfiles* profiles = user_profiles_holder.Get())
            profiles->SaveCurUser();
        _black_fader->FadeTo(0);
        _runner.SetSubStep(6);
        return;
    case 6:
    // ShowFieldAndPanelsAfterFade begins at 6 and goes on into 7, so both land here.
    case 7:
        ShowFieldAndPanelsAfterFade(6);
        return;
    default:
        // The cup shown in the top panel is updated only once the field and panels have finished
        // showing, and then play resumes.
        if (ArePanelsOrFieldShowing())
            return;
        _blitz.top_panel->UpdateCup();
        _runner.Finish();
        _runner.SetState(GAME_STATE_PLAYING);
        return;
    }
}

void CGameScene::StepBlitzGameOver()
{
    CUser& user = *user_holder.Get();
    CBlitzGameOverDialog& dialog = *_blitz.game_over;
    // A lost level books the run's result in the hiscores, once.
    if (_runner.GetSubStep() == 0)
        user.ApplyLevelResults(_field->GetStatistics(), GAME_MODE_NONE, 0);
    // ClosePlayForDialog returns false while play is still closing for the dialog; until then
    // nothing is answered.
    if (!ClosePlayForDialog(dialog))
        return;
    AnswerMenuOrPlayAgain(dialog, CBlitzGameOverDialog::RESULT_MENU, GAME_MODE_NONE,
                          CBlitzGameOverDialog::RESULT_PLAY, [this, &user]() {
                              // Play again leaves the finished level and starts a fresh blitz run,
                              // then refreshes the top panel to show it.
                              user.FinishPlayingLevel(GAME_MODE_NONE, 0);
                              user.StartBlitz(true, 0);
                              _blitz.top_panel->Refresh();
                              // The new run's first level runs at full speed.
                              if (_levels._cur_level)
                                  _levels._cur_level->play_timer.SetSlowdown(0.0f, 1.0f);
                          });
}

// Over the open pause dialog: the blitz asks first, the tourney restarts at once, the other
// modes have nothing to restart.
void CGameScene::StepRestartLevel()
{
    CUser& user = *user_holder.Get();
    ovra::AWidget* pause = PauseDialog();
    CBlitzRestartDialog* restart = _blitz.restart.get();
    switch (_runner.GetSubStep()) {
    case 0:
        // The tourney needs no question and falls through to restart in this same frame.
        if (user._game_mode == GAME_MODE_TOURNEY) {
            _runner.SetSubStep(1);
        } else if (user._game_mode == GAME_MODE_BLITZ && restart) {
            DimBelow(*restart);
            restart->Show();
            _runner.SetSubStep(2);
            return;
        } else {
            _runner.Finish();
            _runner.SetState(GAME_STATE_PAUSE);
            return;
        }
        [[fallthrough]];
    case 1:
        user.FinishPlayingLevel(GAME_MODE_NONE, 0);
        // With no question asked, the pause dialog hides and the screen fades to black; sub-step 4
        // reloads the level behind it.
        user.ResetTourney(-1);
        if (pause)
            pause->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(4);
        return;
    case 2:
        if (restart->IsShowing())
            return;
        switch (TakeResult(restart)) {
        case CBlitzRestartDialog::RESULT_CONTINUE:
            restart->Hide();
            // The restart dialog hides and the dim goes back below the pause dialog, which stays
            // open.
            if (pause)
                DimBelow(*pause);
            _runner.SetSubStep(3);
            return;
        case CBlitzRestartDialog::RESULT_RESTART:
            // A new run: the level is logged and finished, the blitz restarted, and both dialogs
            // hidden under the fade to black.
            LogLevelEnd("given up for a new run");
            user.FinishPlayingLevel(GAME_MODE_NONE, 0);
            user.RestartBlitz();
            restart->Hide();
            if (pause)
                pause->Hide();
            _black_fader->FadeTo(black_alpha);
            _runner.SetSubStep(4);
            return;
        default:
            return;
        }
    case 3:
        if (restart->IsHiding())
            return;
        _runner.Finish();
        _runner.SetState(GAME_STATE_PAUSE);
        return;
    case 4:
        if (_black_fader->IsFading())
            return;
        // A missing widget is skipped: the pause dialog may be absent, and the restart dialog is
        // never shown in the tourney.
        for (ovra::AWidget* widget : {pause, static_cast<ovra::AWidget*>(restart),
                                      static_cast<ovra::AWidget*>(_field.get())})
            if (widget)
                widget->FinishHiding();
        _dim_fader->SetAlpha(0);
        // The level is loaded only once every widget has finished hiding and the dim is cleared,
        // so the fade-in shows the fresh start.
        LoadLevel();
        _black_fader->FadeTo(0);
        _runner.SetSubStep(5);
        return;
    default:
        ShowFieldAndPanelsAfterFade(5);
        return;
    }
}
