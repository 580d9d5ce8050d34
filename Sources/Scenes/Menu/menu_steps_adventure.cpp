// The adventure from the main menu: begun, continued, or begun again through the restart
// dialogs, with the intro before a player's first adventure and the epoch selector before play.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "engine/cursor.h"

namespace {

// The sub-steps of the adventure's way in.
enum AdventureStep : int {
    ADVENTURE_BEGIN = 0,
    ADVENTURE_DARK = 1,          // the screen is black: the city and the intro are set up
    ADVENTURE_INTRO = 2,         // the intro plays, then the selector opens
    ADVENTURE_SELECTOR = 3,      // the selector opens
    ADVENTURE_COMPLETE_CHOICE = 4,
    ADVENTURE_FAIL_CHOICE = 5,
    ADVENTURE_BACK_TO_MENU = 6,  // a restart dialog closes
};

// While the intro plays the selector waits; the intro hides itself when its script is over.
bool IsIntroPlaying(const CIntroDialog* intro)
{
    return intro && intro->IsVisible() && !intro->IsHiding();
}

} // namespace

void CMenuScene::AdventureToBlack()
{
    // Only the black screen before the intro goes without the cursor; the intro brings it back.
    if (_show_intro)
        ovra::engine::cursor->Hide();
    ToBlack();
}

void CMenuScene::StartNewAdventure(CAdventureRestartDialog& dialog)
{
    CUser& user = *user_holder.Get();
    // Starting afresh forgets that the intro was seen; a player who saw it is not shown it again.
    const bool intro_seen = user._was_intro_shown;
    user.StartAdventure();
    user._was_intro_shown = intro_seen;
    SaveProgress();
    _reload_city = true;
    _show_intro = !intro_seen;
    dialog.Hide();
    HidePanels();
    AdventureToBlack();
    GoTo(ADVENTURE_DARK);
}

void CMenuScene::AnswerRestart(CAdventureRestartDialog& dialog)
{
    if (IsDimFading() || dialog.IsShowing())
        return;
    switch (TakeResult(&dialog)) {
    case CAdventureRestartDialog::RESULT_BACK:
        // Either dialog leads back to the menu: the failed adventure is no dead end.
        HideDialogs({&dialog}, Dim::fade, ADVENTURE_BACK_TO_MENU);
        return;
    case CAdventureRestartDialog::RESULT_RESTART:
        if (&dialog != _restart_fail_dialog.get())
            return;
        user_holder.Get()->RestartEpoch();
        SaveProgress();
        _reload_city = true;
        _show_intro = false;
        dialog.Hide();
        HidePanels();
        AdventureToBlack();
        GoTo(ADVENTURE_DARK);
        return;
    case CAdventureRestartDialog::RESULT_NEW_GAME:
        StartNewAdventure(dialog);
        return;
    default:
        return;
    }
}

void CMenuScene::StepAdventure()
{
    CUser& user = *user_holder.Get();
    CEpochSelectorDialog& selector = *_common_dialogs->GetEpochSelectorDialog();
    switch (SubStep()) {
    case ADVENTURE_BEGIN:
        if (!user._adv_is_started && user._adv_is_finished) {
            CAdventureRestartDialog& dialog =
                user._adv_is_completed ? *_restart_complete_dialog : *_restart_fail_dialog;
            ShowDialog(dialog, Dim::fade,
                       user._adv_is_completed ? ADVENTURE_COMPLETE_CHOICE : ADVENTURE_FAIL_CHOICE);
            return;
        }
        if (!user._adv_is_started) {
            // The player's first adventure.
            user.StartAdventure();
            SaveProgress();
            _show_intro = true;
        }
        HidePanels();
        AdventureToBlack();
        GoTo(ADVENTURE_DARK);
        return;
    case ADVENTURE_DARK:
        if (IsBlackFading())
            return;
        HidePanelsNow();
        _dim_fader->SetAlpha(0);
        if (_reload_city) {
            _common_city->LoadUserCity(false);
            _reload_city = false;
        }
        if (_show_intro) {
            _common_dialogs->LoadIntroDialog();
            _common_dialogs->GetIntroDialog()->Show();
            ovra::engine::cursor->Show();
            _show_intro = false;
            user._was_intro_shown = true;
            SaveProgress();
        }
        _sound_theme.Stop();
        GoTo(ADVENTURE_INTRO);
        return;
    case ADVENTURE_INTRO:
        if (IsIntroPlaying(_common_dialogs->GetIntroDialog().get()))
            return;
        if (user.AllEpochsDone()) {
            user.SetMode(GAME_MODE_ADVENTURE, 0);
            _runner.Finish();
            _runner.SetStep(&CMenuScene::StepPlayAdventure);
            return;
        }
        selector.Setup(CEpochSelectorDialog::LAYOUT_MENU);
        selector.Show();
        BlackTo(0);
        GoTo(ADVENTURE_SELECTOR);
        return;
    case ADVENTURE_SELECTOR:
        if (IsBlackFading() || selector.IsShowing())
            return;
        user.SetMode(GAME_MODE_ADVENTURE, 0);
        if (_common_dialogs->GetIntroDialog())
            _common_dialogs->DropIntroDialog();
        EndIn(EPOCH_SELECTOR);
        return;
    case ADVENTURE_COMPLETE_CHOICE:
        AnswerRestart(*_restart_complete_dialog);
        return;
    case ADVENTURE_FAIL_CHOICE:
        AnswerRestart(*_restart_fail_dialog);
        return;
    case ADVENTURE_BACK_TO_MENU:
        EndWhenHidden({_restart_complete_dialog.get(), _restart_fail_dialog.get()}, Dim::fade,
                      MAIN_MENU);
        return;
    default:
        return;
    }
}

void CMenuScene::StepPlayAdventure()
{
    if (!FadeOutToBlack())
        return;
    SetShownNow(*_common_dialogs->GetEpochSelectorDialog(), false);
    FinishWith(user_holder.Get()->_adv_cur_scene == 1 ? MENU_RESULT_SHOP : MENU_RESULT_GAME);
}

void CMenuScene::StepCloseEpochSelector()
{
    CEpochSelectorDialog& selector = *_common_dialogs->GetEpochSelectorDialog();
    switch (SubStep()) {
    case 0:
    case 1:
        if (!FadeOutToBlack())
            return;
        ShowPanels();
        selector.Hide();
        _sound_theme.Restart();
        BlackTo(0);
        GoTo(2);
        return;
    default:
        if (IsBlackFading() || selector.IsHiding() || ArePanelsShowing())
            return;
        user_holder.Get()->SetMode(GAME_MODE_NONE, 0);
        EndIn(MAIN_MENU);
        return;
    }
}
