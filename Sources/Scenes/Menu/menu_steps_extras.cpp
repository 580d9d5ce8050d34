// The extras from their dialog: its two texts of pages, and play, which waits until the player
// has completed the adventure once.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "User/user.h"
#include "depot_providers.h"

// The pages replace the extras dialog under a fade through black; the step runs while they are
// open and reads their answer itself.
void CMenuScene::ShowExtrasPages(CExtrasPagesDialog& pages)
{
    // Which of the two is on screen once the fade has gone to black.
    const auto swap_at_black = [this, &pages](bool pages_shown, int next) {
        if (IsBlackFading())
            return;
        SetShownNow(*_extras_dialog, !pages_shown);
        SetShownNow(pages, pages_shown);
        FromBlack();
        GoTo(next);
    };
    switch (SubStep()) {
    case 0:
        ToBlack();
        GoTo(1);
        return;
    case 1:
        swap_at_black(true, 2);
        return;
    case 2:
        if (!IsBlackFading())
            GoTo(3);
        return;
    case 3:
        if (TakeResult(&pages) != CExtrasPagesDialog::RESULT_BACK)
            return;
        ToBlack();
        GoTo(4);
        return;
    case 4:
        swap_at_black(false, 5);
        return;
    default:
        if (IsBlackFading())
            return;
        EndIn(EXTRAS);
        return;
    }
}

void CMenuScene::StepShowDevDiary() { ShowExtrasPages(*_extras_diary_dialog); }
void CMenuScene::StepShowTipsAndTricks() { ShowExtrasPages(*_extras_tips_dialog); }

void CMenuScene::StepPlayExtras()
{
    CUser& user = *user_holder.Get();
    CExtrasPlayDeniedDialog& denied = *_extras_play_denied_dialog;
    switch (SubStep()) {
    case 0:
        if (!user._adv_was_completed) {
            ShowDialog(denied, Dim::fade, 2);
            return;
        }
        user.SetMode(GAME_MODE_EXTRAS, 0);
        if (!user._ext_is_started) {
            user.StartExtras();
            SaveProgress();
        }
        [[fallthrough]];
    case 1:
        if (!FadeOutToBlack())
            return;
        FinishWith(user._ext_cur_scene == 1 ? MENU_RESULT_SHOP : MENU_RESULT_GAME);
        return;
    case 2:
        if (denied.IsShowing() || TakeResult(&denied) != CExtrasPlayDeniedDialog::RESULT_BACK)
            return;
        HideDialogs({&denied}, Dim::fade, 3);
        return;
    default:
        EndWhenHidden({&denied}, Dim::fade, EXTRAS);
        return;
    }
}
