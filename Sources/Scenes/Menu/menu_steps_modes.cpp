// The mode dialogs of the tourney, blitz and extras, built when their mode is opened and dropped
// on the way back, and the tourney's and blitz's ways into play.

#include "Scenes/Menu/menu_scene.h"
#include "Scenes/Menu/menu_scene_dialogs.h"

#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

namespace {

// These files are read only by the Load methods below, and are read afresh each time a mode's
// dialogs are built rather than once at start.
const char* const tourney_file = "Settings/Scenes/Menu/menu_tourney_gui.xml";
const char* const blitz_file = "Settings/Scenes/Menu/menu_blitz_gui.xml";
const char* const extras_file = "Settings/Scenes/Menu/menu_extras_gui.xml";

// The element of a mode's dialogs in its file.
ovra::CXmlNode ModeDialogsNode(const char* file, const char* element)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(file, false));
    // The node for the mode's element, such as "TourneyDialogs", is what BuildDialogs builds its
    // dialogs from.
    return xml->SelectNode(element);
}

// The sub-steps of the blitz's way into a game.
enum BlitzStep : int {
    // The values are the SubStep numbers StepPlayBlitz switches on, so they are not in the order
    // the player meets them. From 0 the flow may go to 5 and back to 1, then to 6 or 2, and it
    // ends at 3 (the game) or 4 (the blitz menu).
    BLITZ_HELP_OR_NOT = 0,
    BLITZ_CHOOSE_START = 1, // continue the level in play, start afresh, or ask
    BLITZ_START_CHOICE = 2, // the start dialog's answer
    BLITZ_LEAVE = 3,        // the screen is black: into the game
    BLITZ_BACK = 4,         // the dialogs close over the blitz menu
    BLITZ_HELP_CHOICE = 5,
    BLITZ_CONTINUE_CHOICE = 6,
};

// The blitz data of the player's current difficulty.
CUser::BlitzData& CurrentBlitz(CUser& user)
{
    // Each difficulty keeps its own record with its own help flag and save point, so a change of
    // _blz_difficulty changes which record StepPlayBlitz reads and writes.
    return user._blitz[static_cast<size_t>(user._blz_difficulty)];
}

// ~0u, all bits set, marks a record without a save point; any other value counts as one.
bool HasSavePoint(const CUser::BlitzData& blitz) { return blitz.save_point != ~0u; }

void HideIfShown(ovra::AWidget& widget)
{
    // Only a fully shown widget is hidden; any other show state is left as it is, so the call is
    // harmless for a dialog that never appeared.
    if (widget.GetShowState() == ovra::WIDGET_SHOWN)
        widget.Hide();
}

} // namespace

void CMenuScene::LoadTourneyDialogs()
{
    // A non-null start-level dialog means the set is built, so a repeat call returns without
    // reading the file again.
    if (_tourney_start_level_dialog)
        return;
    BuildDialogs(ModeDialogsNode(tourney_file, "TourneyDialogs"),
                 std::pair{&_tourney_dialog, "TourneyDialog"},
                 std::pair{&_tourney_start_level_dialog, "TourneyStartLevelDialog"});
}

void CMenuScene::LoadBlitzDialogs()
{
    // The start dialog, the last of the four built, stands for the whole set here.
    if (_blitz_start_dialog)
        return;
    BuildDialogs(ModeDialogsNode(blitz_file, "BlitzDialogs"),
                 std::pair{&_blitz_dialog, "BlitzDialog"},
                 std::pair{&_blitz_help_dialog, "BlitzHelpDialog"},
                 std::pair{&_blitz_continue_dialog, "BlitzContinueDialog"},
                 std::pair{&_blitz_start_dialog, "BlitzStartDialog"});
}

void CMenuScene::LoadExtrasDialogs()
{
    // The extras test a separate flag rather than a dialog pointer; it is set only after
    // BuildDialogs returns and is cleared by DropExtrasDialogs.
    if (_extras_loaded)
        return;
    BuildDialogs(ModeDialogsNode(extras_file, "ExtrasDialogs"),
                 std::pair{&_extras_dialog, "ExtrasDialog"},
                 std::pair{&_extras_play_denied_dialog, "ExtrasPlayDeniedDialog"},
                 std::pair{&_extras_tips_dialog, "ExtrasTipsTricksDialog"},
                 std::pair{&_extras_diary_dialog, "ExtrasDevDiaryDialog"});
    _extras_loaded = true;
}

// The dialogs are dropped in the reverse of the order LoadTourneyDialogs builds them.
void CMenuScene::DropTourneyDialogs() { Drop(_tourney_start_level_dialog, _tourney_dialog); }

void CMenuScene::DropBlitzDialogs()
{
    // This is the reverse of the order LoadBlitzDialogs builds them in.
    Drop(_blitz_start_dialog, _blitz_continue_dialog, _blitz_help_dialog, _blitz_dialog);
}

void CMenuScene::DropExtrasDialogs()
{
    Drop(_extras_dialog, _extras_play_denied_dialog, _extras_tips_dialog, _extras_diary_dialog);
    // Clearing the flag lets the next LoadExtrasDialogs build the set again.
    _extras_loaded = false;
}

// The three sets are static constants, so the returned reference stays valid. Any mode other than
// tourney or blitz, GAME_MODE_NONE included, gets the extras set.
const CMenuScene::ModeDialogSet& CMenuScene::ModeDialogSetOf(GameMode mode)
{
    // The tourney's and blitz's dialogs come and go under the dim fader, the extras' under the
    // black one.
    static constexpr ModeDialogSet tourney{&CMenuScene::LoadTourneyDialogs,
                                           &CMenuScene::DropTourneyDialogs, TOURNEY, Curtain::dim};
    static constexpr ModeDialogSet blitz{&CMenuScene::LoadBlitzDialogs,
                                         &CMenuScene::DropBlitzDialogs, BLITZ, Curtain::dim};
    static constexpr ModeDialogSet extras{&CMenuScene::LoadExtrasDialogs,
                                          &CMenuScene::DropExtrasDialogs, EXTRAS, Curtain::black};
    if (mode == GAME_MODE_TOURNEY)
        return tourney;
    return mode == GAME_MODE_BLITZ ? blitz : extras;
}

// As in ModeDialogSetOf, any mode other than tourney or blitz falls to the extras dialog. The
// pointer is dereferenced directly, so the mode's dialogs must have been built first.
ovra::AWidget& CMenuScene::ModeDialog(GameMode mode) const
{
    if (mode == GAME_MODE_TOURNEY)
        return *_tourney_dialog;
    if (mode == GAME_MODE_BLITZ)
        return *_blitz_dialog;
    return *_extras_dialog;
}

// Until SubStep reaches 2, the step waits for the menu to go behind the mode's curtain, then
// builds the dialogs, shows the mode dialog and opens the curtain. From 2 it waits for the curtain
// to stop before setting the mode and entering the mode's state.
void CMenuScene::OpenModeDialog(GameMode mode)
{
    const ModeDialogSet& set = ModeDialogSetOf(mode);
    const Curtain curtain = set.curtain;
    if (SubStep() < 2) {
        // Nothing is built until the menu is behind the curtain; until then the step returns and
        // tries again on its next run.
        if (!HideMenuBehind(curtain))
            return;
        (this->*set.load)();
        ModeDialog(mode).Show();
        // The city is hidden at once while the curtain is closed, so it is gone by the time the
        // curtain opens on the mode dialog.
        HideCityNow();
        OpenCurtain(curtain);
        GoTo(2);
        return;
    }
    if (IsCurtainMoving(curtain))
        return;
    // The extras become the player's mode only when they are played.
    if (mode != GAME_MODE_EXTRAS)
        user_holder.Get()->SetMode(mode, 0);
    // The tourney's levels, medals and cups were refreshed when its dialog was shown.
    if (mode == GAME_MODE_TOURNEY)
        _tourney_dialog->PlayUpgradeEffects();
    // The state comes from the set, so it is TOURNEY, BLITZ or EXTRAS.
    EndIn(set.state);
}

// This mirrors OpenModeDialog. Sub-step 0 closes the curtain. Sub-step 1 swaps the mode dialog for
// the city and panels and drops the set. The last sub-step waits for the curtain to open, then
// finishes the panels and returns to the main menu.
void CMenuScene::CloseModeDialog(GameMode mode)
{
    const ModeDialogSet& set = ModeDialogSetOf(mode);
    const Curtain curtain = set.curtain;
    switch (SubStep()) {
    case 0:
        CloseCurtain(curtain);
        GoTo(1);
        return;
    case 1:
        if (IsCurtainMoving(curtain))
            return;
        // ModeDialog dereferences the member pointer, so the hide has to come while the set is
        // still built, before the drop.
        ModeDialog(mode).HideNow();
        (this->*set.drop)();
        ShowCityNow();
        ShowPanels();
        OpenCurtain(curtain);
        GoTo(2);
        return;
    default:
        if (IsCurtainMoving(curtain))
            return;
        FinishPanels();
        // Leaving any of the three modes leaves the player with GAME_MODE_NONE, whatever mode was
        // set on opening or during play.
        user_holder.Get()->SetMode(GAME_MODE_NONE, 0);
        EndIn(MAIN_MENU);
        return;
    }
}

void CMenuScene::StepShowTourney() { OpenModeDialog(GAME_MODE_TOURNEY); }
void CMenuScene::StepShowBlitz() { OpenModeDialog(GAME_MODE_BLITZ); }
void CMenuScene::StepShowExtras() { OpenModeDialog(GAME_MODE_EXTRAS); }
void CMenuScene::StepCloseTourney() { CloseModeDialog(GAME_MODE_TOURNEY); }
void CMenuScene::StepCloseBlitz() { CloseModeDialog(GAME_MODE_BLITZ); }
void CMenuScene::StepCloseExtras() { CloseModeDialog(GAME_MODE_EXTRAS); }

// Sub-step 0 sets the chosen level and asks about a bonus when there is one, and 1 reads the
// answer. On Back, 2 returns to the tourney menu. Sub-step 3 and up wait out the black fade, store
// the bonus and leave for the game.
void CMenuScene::StepPlayTourney()
{
    CUser& user = *user_holder.Get();
    CTourneyStartLevelDialog& start = *_tourney_start_level_dialog;
    switch (SubStep()) {
    case 0:
        // The level is set before any question, so the direct path and the Start answer both play
        // the same level.
        user.SetLevel(static_cast<unsigned>(_tourney_dialog->GetChosenLevel()), GAME_MODE_NONE,
                      0);
        // A player who never had a bonus has none to take along: straight into the level.
        if (!start.PrepareButtons()) {
            // Both ways into the level meet at sub-step 3, where GetSelectedBonus is read from the
            // start dialog even when it was never shown.
            BlackTo(black_alpha);
            GoTo(3);
            return;
        }
        ShowDialog(start, Dim::fade, 1);
        return;
    case 1:
        // Any result other than Start or Back leaves the step waiting for the next run.
        if (start.IsShowing())
            return;
        switch (TakeResult(&start)) {
        case CTourneyStartLevelDialog::RESULT_START:
            BlackTo(black_alpha);
            // The dialog hides without the dim fade, since the black fade is already covering the
            // screen.
            start.Hide();
            GoTo(3);
            return;
        case CTourneyStartLevelDialog::RESULT_BACK:
            HideDialogs({&start}, Dim::fade, 2);
            return;
        default:
            return;
        }
    case 2:
        EndWhenHidden({&start}, Dim::fade, TOURNEY);
        return;
    default:
        if (IsBlackFading())
            return;
        user.SetTourneyResource(start.GetSelectedBonus());
        user.ResetTourney(-1);
        // The dim is cleared at once rather than faded, because the screen is black by now.
        _dim_fader->SetAlpha(0);
        FinishWith(MENU_RESULT_GAME);
        return;
    }
}

// This is shared by the three answers that begin a new run. The run in progress ends first; the
// new run starts from the save point or afresh and is saved; the difficulty buttons are refreshed,
// any open question is hidden, and the screen goes to black before BLITZ_LEAVE.
void CMenuScene::StartBlitzRun(bool from_save_point)
{
    CUser& user = *user_holder.Get();
    user.EndBlitzRun(0);
    user.StartBlitz(from_save_point, 0);
    SaveProgress();
    _blitz_dialog->UpdateDifficultyButtons();
    // Either dialog may be up here: the start dialog from BLITZ_START_CHOICE, or the continue
    // dialog from its Replay answer.
    HideIfShown(*_blitz_start_dialog);
    HideIfShown(*_blitz_continue_dialog);
    BlackTo(black_alpha);
    GoTo(BLITZ_LEAVE);
}

void CMenuScene::StepPlayBlitz()
{
    CUser& user = *user_holder.Get();
    // The record is looked up on every run of the step, so it follows the current difficulty.
    CUser::BlitzData& blitz = CurrentBlitz(user);
    CBlitzHelpDialog& help = *_blitz_help_dialog;
    CBlitzContinueDialog& resume = *_blitz_continue_dialog;
    CBlitzStartDialog& start = *_blitz_start_dialog;
    switch (SubStep()) {
    case BLITZ_HELP_OR_NOT:
        // Help is shown once per difficulty; the flag is set only on the Play answer.
        if (blitz.was_help_shown) {
            GoTo(BLITZ_CHOOSE_START);
            return;
        }
        ShowDialog(help, Dim::fade, BLITZ_HELP_CHOICE);
        return;
    case BLITZ_CHOOSE_START:
        // A level already in play asks whether to continue. A record without a save point starts a
        // fresh run at once, without EndBlitzRun. Otherwise the player chooses between the save
        // point and a replay.
        if (user.IsPlayingLevel(GAME_MODE_NONE, 0)) {
            ShowDialog(resume, Dim::fade, BLITZ_CONTINUE_CHOICE);
        } else if (!HasSavePoint(blitz)) {
            user.StartBlitz(false, 0);
            SaveProgress();
            BlackTo(black_alpha);
            GoTo(BLITZ_LEAVE);
        } else {
            ShowDialog(start, Dim::fade, BLITZ_START_CHOICE);
        }
        return;
    case BLITZ_START_CHOICE:
        // The step is reached from BLITZ_CHOOSE_START or from the continue dialog's Replay. No
        // answer is read until help and the continue dialog have finished hiding and the start
        // dialog has finished showing.
        if (help.IsHiding() || resume.IsHiding() || start.IsShowing())
            return;
        switch (TakeResult(&start)) {
        case CBlitzStartDialog::RESULT_BACK:
            // The start dialog and any continue dialog left under it hide as the dim clears, and
            // BLITZ_BACK waits for all three dialogs.
            HideIfShown(start);
            HideIfShown(resume);
            DimTo(clear_alpha);
            GoTo(BLITZ_BACK);
            return;
        case CBlitzStartDialog::RESULT_SAVEPOINT:
            StartBlitzRun(true);
            return;
        case CBlitzStartDialog::RESULT_REPLAY:
            StartBlitzRun(false);
            return;
        default:
            return;
        }
    case BLITZ_LEAVE:
        if (IsBlackFading())
            return;
        // Every way into the game passes here once the screen is black, and all three dialogs are
        // hidden at once whatever state they are in.
        SetShownNow(help, false);
        SetShownNow(start, false);
        SetShownNow(resume, false);
        _dim_fader->SetAlpha(0);
        FinishWith(MENU_RESULT_GAME);
        return;
    case BLITZ_BACK:
        EndWhenHidden({&help, &start, &resume}, Dim::fade, BLITZ);
        return;
    case BLITZ_HELP_CHOICE:
        if (help.IsShowing())
            return;
        switch (TakeResult(&help)) {
        case CBlitzHelpDialog::RESULT_PLAY:
            // The flag is saved straight away, so help is not shown again for this difficulty even
            // if the player backs out later.
            blitz.was_help_shown = true;
            SaveProgress();
            help.Hide();
            GoTo(BLITZ_CHOOSE_START);
            return;
        case CBlitzHelpDialog::RESULT_BACK:
            HideDialogs({&help}, Dim::fade, BLITZ_BACK);
            return;
        default:
            return;
        }
    case BLITZ_CONTINUE_CHOICE:
        if (resume.IsShowing())
            return;
        switch (TakeResult(&resume)) {
        case CBlitzContinueDialog::RESULT_CONTINUE:
            // The level in play goes on.
            resume.Hide();
            BlackTo(black_alpha);
            GoTo(BLITZ_LEAVE);
            return;
        case CBlitzContinueDialog::RESULT_BACK:
            HideDialogs({&resume}, Dim::fade, BLITZ_BACK);
            return;
        case CBlitzContinueDialog::RESULT_REPLAY:
            // Replay with no save point starts afresh at once; StartBlitzRun ends the level in
            // play first.
            if (!HasSavePoint(blitz)) {
                StartBlitzRun(false);
                return;
            }
            // The continue dialog stays under the start dialog, dimmed, and closes with it.
            DimBelow(start);
            start.Show();
            GoTo(BLITZ_START_CHOICE);
            return;
        default:
            return;
        }
    default:
        return;
    }
}

// Sub-step 0 fades in from black and restarts the theme. Later runs wait for the fade, then enter
// the given state. Only the tourney plays its upgrade effects here, as it does on opening.
void CMenuScene::ReturnToModeDialog(MenuSceneState state)
{
    if (SubStep() == 0) {
        FromBlack();
        _sound_theme.Restart();
        GoTo(1);
        return;
    }
    if (IsBlackFading())
        return;
    if (state == TOURNEY)
        _tourney_dialog->PlayUpgradeEffects();
    EndIn(state);
}

void CMenuScene::StepReturnToTourney() { ReturnToModeDialog(TOURNEY); }
void CMenuScene::StepReturnToBlitz() { ReturnToModeDialog(BLITZ); }
void CMenuScene::StepReturnToExtras() { ReturnToModeDialog(EXTRAS); }
