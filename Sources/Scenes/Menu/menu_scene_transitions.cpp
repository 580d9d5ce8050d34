// The ways in and out that the menu's steps share: dialogs opening and closing over the menu,
// dimmed or not, and other screens taking the menu's place in the dark.

#include "Scenes/Menu/menu_scene.h"

#include "screen_fader.h"

#include <algorithm>

// A dimmed dialog darkens whatever lies below it, a mode's dialog included; a dialog stacked
// over another takes the dim, already up, from under the one below.
void CMenuScene::ShowDialog(ovra::AWidget& dialog, Dim dim, int next)
{
    // Dim::keep touches no fader, Dim::stack only moves the dim under this dialog, and Dim::fade
    // also fades it in to dim_alpha.
    dialog.Show();
    if (dim != Dim::keep)
        DimBelow(dialog);
    if (dim == Dim::fade)
        DimTo(dim_alpha);
    GoTo(next);
}

void CMenuScene::HideDialogs(std::initializer_list<ovra::AWidget*> dialogs, Dim dim, int next)
{
    // Null entries are skipped, so callers may pass dialogs that were never built.
    for (ovra::AWidget* dialog : dialogs)
        if (dialog)
            dialog->Hide();
    // Only Dim::fade clears the dim here; with Dim::stack or Dim::keep the dim stays where it is.
    if (dim == Dim::fade)
        DimTo(clear_alpha);
    GoTo(next);
}

bool CMenuScene::EndWhenShown(const ovra::AWidget* dialog, MenuSceneState state)
{
    // A null dialog counts as already shown, so the step ends at once.
    if (dialog && dialog->IsShowing())
        return false;
    EndIn(state);
    return true;
}

bool CMenuScene::EndWhenHidden(std::initializer_list<ovra::AWidget*> dialogs, Dim dim,
                               MenuSceneState state)
{
    const auto hiding = [](const ovra::AWidget* dialog) { return dialog && dialog->IsHiding(); };
    // Only Dim::fade waits for the dim fader as well; the other modes wait only for the dialogs to
    // finish hiding.
    if ((dim == Dim::fade && IsDimFading()) || std::ranges::any_of(dialogs, hiding))
        return false;
    EndIn(state);
    return true;
}

void CMenuScene::OpenDialog(ovra::AWidget& dialog, Dim dim, MenuSceneState state)
{
    // Sub-step 0 shows the dialog and moves to sub-step 1, and each later sub-step polls until it
    // is fully shown.
    if (SubStep() == 0)
        ShowDialog(dialog, dim, 1);
    else
        EndWhenShown(&dialog, state);
}

bool CMenuScene::CloseDialogs(std::initializer_list<ovra::AWidget*> dialogs, Dim dim,
                              MenuSceneState state, int first)
{
    // The first sub-step is set by the caller so that earlier sub-steps can do other work; with
    // first = 2, sub-step 2 hides and moves to 3, and sub-step 3 onward waits.
    if (SubStep() == first) {
        HideDialogs(dialogs, dim, first + 1);
        return false;
    }
    return EndWhenHidden(dialogs, dim, state);
}

bool CMenuScene::CloseStackedDialog(ovra::AWidget& dialog, const ovra::AWidget& below,
                                    MenuSceneState state, int first)
{
    // Before the hide, the dim is moved under the lower dialog; closing with Dim::stack then
    // leaves the dim up for it.
    if (SubStep() == first)
        DimBelow(below);
    return CloseDialogs({&dialog}, Dim::stack, state, first);
}

bool CMenuScene::CloseDialogsAfterAFrame(std::initializer_list<ovra::AWidget*> dialogs, Dim dim,
                                         MenuSceneState state)
{
    // Sub-step 1 only moves on to 2, which spends one frame before the dialogs start hiding at
    // sub-step 2.
    if (SubStep() != 1)
        return CloseDialogs(dialogs, dim, state, 2);
    GoTo(2);
    return false;
}

void CMenuScene::CloseCurtain(Curtain curtain)
{
    // A black curtain uses the black fader, and any other curtain takes the dim fader all the way
    // to black_alpha.
    if (curtain == Curtain::black)
        ToBlack();
    else
        DimTo(black_alpha);
}

void CMenuScene::OpenCurtain(Curtain curtain)
{
    if (curtain == Curtain::black)
        FromBlack();
    else
        DimTo(clear_alpha);
}

bool CMenuScene::IsCurtainMoving(Curtain curtain) const
{
    // The curtain is checked on the same fader that CloseCurtain and OpenCurtain move for it.
    return curtain == Curtain::black ? IsBlackFading() : IsDimFading();
}

bool CMenuScene::HideMenuBehind(Curtain curtain)
{
    // Sub-step 0 starts the panels hiding and the curtain closing; the call returns true only once
    // the curtain has stopped.
    if (SubStep() == 0) {
        HidePanels();
        CloseCurtain(curtain);
        GoTo(1);
        return false;
    }
    if (IsCurtainMoving(curtain))
        return false;
    // The panels may still be hiding when the curtain stops, so their hiding is finished at once.
    FinishPanelsHiding();
    return true;
}

bool CMenuScene::FadeOutToBlack()
{
    // Returns false while the fade runs and true on every call after the black fader stops.
    if (SubStep() == 0) {
        BlackTo(black_alpha);
        GoTo(1);
        return false;
    }
    return !IsBlackFading();
}

bool CMenuScene::ReturnToMenuFrom(ovra::AWidget* screen)
{
    // True is returned only at sub-step 1, on the frame the screen has finished hiding and the
    // fade back and the panels start.
    switch (SubStep()) {
    case 0:
        HideDialogs({screen}, Dim::keep, 1);
        return false;
    case 1:
        if (screen && screen->IsHiding())
            return false;
        BlackTo(clear_alpha);
        ShowPanels();
        GoTo(2);
        return true;
    default:
        // The menu state is entered only after both the black fade and the panels' show have
        // ended.
        if (!IsBlackFading() && !ArePanelsShowing())
            EndIn(MAIN_MENU);
        return false;
    }
}
