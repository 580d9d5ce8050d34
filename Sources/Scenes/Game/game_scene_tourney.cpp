// The tourney's ends of a level: completed (its time is booked already), lost on time, or given
// up from the pause dialog. A replay keeps the level and the chosen resource.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "Scenes/Game/tourney_level_complete_dialog.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

void CGameScene::StepTourneyLevelComplete()
{
    CTourneyLevelCompleteDialog& dialog = *_tourney.level_complete;
    if (!ClosePlayForLevelComplete(true))
        return;
    if (_runner.GetSubStep() == 2) {
        if (_field->IsHiding())
            return;
        dialog.ShowResult(&_field->GetStatistics());
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(3);
        return;
    }
    AnswerMenuOrPlayAgain(dialog, CTourneyLevelCompleteDialog::RESULT_MENU, GAME_MODE_NONE,
                          CTourneyLevelCompleteDialog::RESULT_REPLAY,
                          [this]() { BookTourneyReplay(); });
}

void CGameScene::StepTourneyLevelFail()
{
    CTourneyLevelFailDialog& dialog = *_tourney.level_fail;
    if (!ClosePlayForDialog(dialog))
        return;
    AnswerMenuOrPlayAgain(dialog, CTourneyLevelFailDialog::RESULT_MENU, GAME_MODE_TOURNEY,
                          CTourneyLevelFailDialog::RESULT_PLAY, [this]() { BookTourneyReplay(); });
}

void CGameScene::BookTourneyReplay()
{
    CUser& user = *user_holder.Get();
    user.FinishPlayingLevel(GAME_MODE_NONE, 0);
    user.ResetTourney(-1);
}

// Over the open pause dialog, dimmed under the question, which takes clicks again when the
// answer is no.
void CGameScene::StepConfirmTourneyCancel()
{
    CTourneyCancelDialog& dialog = *_tourney.cancel;
    switch (_runner.GetSubStep()) {
    case 0:
        DimBelow(dialog);
        dialog.Show();
        _runner.SetSubStep(1);
        return;
    case 1:
        if (dialog.IsShowing())
            return;
        switch (TakeResult(&dialog)) {
        case CTourneyCancelDialog::RESULT_YES:
            user_holder.Get()->FinishPlayingLevel(GAME_MODE_TOURNEY, 0);
            dialog.Hide();
            _runner.Finish();
            _runner.SetStep(&CGameScene::StepExitToMenu);
            return;
        case CTourneyCancelDialog::RESULT_NO:
            dialog.Hide();
            if (PauseDialog())
                DimBelow(*PauseDialog());
            _runner.SetSubStep(2);
            return;
        default:
            return;
        }
    default:
        if (dialog.IsHiding())
            return;
        _runner.Finish();
        _runner.SetState(GAME_STATE_PAUSE);
        return;
    }
}
