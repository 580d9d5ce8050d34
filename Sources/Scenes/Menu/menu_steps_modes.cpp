// The tourney and blitz from the main menu, and the mode dialogs of all three modes, built when
// their mode is opened and dropped on the way back.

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

const char* const tourney_file = "Settings/Scenes/Menu/menu_tourney_gui.xml";
const char* const blitz_file = "Settings/Scenes/Menu/menu_blitz_gui.xml";
const char* const extras_file = "Settings/Scenes/Menu/menu_extras_gui.xml";

// The element of a mode's dialogs in its file.
ovra::CXmlNode ModeDialogsNode(const char* file, const char* element)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(file, false));
    return xml->SelectNode(element);
}

// The sub-steps of the blitz's way into a game.
enum BlitzStep : int {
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
    return user._blitz[static_cast<size_t>(user._blz_difficulty)];
}

bool HasSavePoint(const CUser::BlitzData& blitz) { return blitz.save_point != ~0u; }

void HideIfShown(ovra::AWidget& widget)
{
    if (widget.GetShowState() == ovra::WIDGET_SHOWN)
        widget.Hide();
}

} // namespace

void CMenuScene::LoadTourneyDialogs()
{
    if (_tourney_start_level_dialog)
        return;
    const ovra::CXmlNode dialogs = ModeDialogsNode(tourney_file, "TourneyDialogs");
    _tourney_dialog = BuildDialog<CTourneyDialog>(dialogs, "TourneyDialog");
    _tourney_start_level_dialog =
        BuildDialog<CTourneyStartLevelDialog>(dialogs, "TourneyStartLevelDialog");
}

void CMenuScene::LoadBlitzDialogs()
{
    if (_blitz_start_dialog)
        return;
    const ovra::CXmlNode dialogs = ModeDialogsNode(blitz_file, "BlitzDialogs");
    _blitz_dialog = BuildDialog<CBlitzDialog>(dialogs, "BlitzDialog");
    _blitz_help_dialog = BuildDialog<CBlitzHelpDialog>(dialogs, "BlitzHelpDialog");
    _blitz_continue_dialog = BuildDialog<CBlitzContinueDialog>(dialogs, "BlitzContinueDialog");
    _blitz_start_dialog = BuildDialog<CBlitzStartDialog>(dialogs, "BlitzStartDialog");
}

void CMenuScene::DropTourneyDialogs()
{
    if (!_tourney_start_level_dialog)
        return;
    Drop(_tourney_start_level_dialog);
    Drop(_tourney_dialog);
}

void CMenuScene::DropBlitzDialogs()
{
    if (!_blitz_start_dialog)
        return;
    Drop(_blitz_start_dialog);
    Drop(_blitz_continue_dialog);
    Drop(_blitz_help_dialog);
    Drop(_blitz_dialog);
}

void CMenuScene::LoadExtrasDialogs()
{
    if (_extras_loaded)
        return;
    const ovra::CXmlNode dialogs = ModeDialogsNode(extras_file, "ExtrasDialogs");
    _extras_dialog = BuildDialog<CExtrasDialog>(dialogs, "ExtrasDialog");
    _extras_play_denied_dialog =
        BuildDialog<CExtrasPlayDeniedDialog>(dialogs, "ExtrasPlayDeniedDialog");
    _extras_tips_dialog = BuildDialog<CExtrasPagesDialog>(dialogs, "ExtrasTipsTricksDialog");
    _extras_diary_dialog = BuildDialog<CExtrasPagesDialog>(dialogs, "ExtrasDevDiaryDialog");
    _extras_loaded = true;
}

void CMenuScene::DropExtrasDialogs()
{
    Drop(_extras_dialog);
    Drop(_extras_play_denied_dialog);
    Drop(_extras_tips_dialog);
    Drop(_extras_diary_dialog);
    _extras_loaded = false;
}

ovra::AWidget& CMenuScene::ModeDialog(GameMode mode) const
{
    if (mode == GAME_MODE_TOURNEY)
        return *_tourney_dialog;
    return *_blitz_dialog;
}

void CMenuScene::OpenModeDialog(GameMode mode)
{
    switch (SubStep()) {
    case 0:
        HidePanels();
        DimTo(black_alpha);
        GoTo(1);
        return;
    case 1:
        if (IsDimFading())
            return;
        FinishPanelsHiding();
        if (mode == GAME_MODE_TOURNEY)
            LoadTourneyDialogs();
        else
            LoadBlitzDialogs();
        ModeDialog(mode).Show();
        HideCityNow();
        DimTo(0);
        GoTo(2);
        return;
    default:
        if (IsDimFading())
            return;
        user_holder.Get()->SetMode(mode, 0);
        if (mode == GAME_MODE_TOURNEY) {
            // Its levels, medals and cups were refreshed when it was shown.
            _tourney_dialog->PlayUpgradeEffects();
            EndIn(TOURNEY);
        } else {
            EndIn(BLITZ);
        }
        return;
    }
}

void CMenuScene::CloseModeDialog(GameMode mode)
{
    switch (SubStep()) {
    case 0:
        DimTo(black_alpha);
        GoTo(1);
        return;
    case 1:
        if (IsDimFading())
            return;
        ModeDialog(mode).HideNow();
        if (mode == GAME_MODE_TOURNEY)
            DropTourneyDialogs();
        else
            DropBlitzDialogs();
        ShowCityNow();
        ShowPanels();
        DimTo(0);
        GoTo(2);
        return;
    default:
        if (IsDimFading())
            return;
        FinishPanels();
        user_holder.Get()->SetMode(GAME_MODE_NONE, 0);
        EndIn(MAIN_MENU);
        return;
    }
}

void CMenuScene::StepShowTourney() { OpenModeDialog(GAME_MODE_TOURNEY); }
void CMenuScene::StepShowBlitz() { OpenModeDialog(GAME_MODE_BLITZ); }
void CMenuScene::StepCloseTourney() { CloseModeDialog(GAME_MODE_TOURNEY); }
void CMenuScene::StepCloseBlitz() { CloseModeDialog(GAME_MODE_BLITZ); }

void CMenuScene::StepPlayTourney()
{
    CUser& user = *user_holder.Get();
    CTourneyStartLevelDialog& start = *_tourney_start_level_dialog;
    switch (SubStep()) {
    case 0:
        user.SetLevel(static_cast<unsigned>(_tourney_dialog->GetChosenLevel()), GAME_MODE_NONE,
                      0);
        // A player who never had a bonus has none to take along: straight into the level.
        if (!start.PrepareButtons()) {
            BlackTo(black_alpha);
            GoTo(3);
            return;
        }
        start.Show();
        DimTo(dim_alpha);
        GoTo(1);
        return;
    case 1:
        if (start.IsShowing())
            return;
        switch (TakeResult(&start)) {
        case CTourneyStartLevelDialog::RESULT_START:
            BlackTo(black_alpha);
            start.Hide();
            GoTo(3);
            return;
        case CTourneyStartLevelDialog::RESULT_BACK:
            DimTo(0);
            start.Hide();
            GoTo(2);
            return;
        default:
            return;
        }
    case 2:
        if (IsDimFading() || start.IsHiding())
            return;
        EndIn(TOURNEY);
        return;
    default:
        if (IsBlackFading())
            return;
        user.SetTourneyResource(start.GetSelectedBonus());
        user.ResetTourney(-1);
        _dim_fader->SetAlpha(0);
        FinishWith(MENU_RESULT_GAME);
        return;
    }
}

void CMenuScene::StartBlitzRun(bool from_save_point)
{
    CUser& user = *user_holder.Get();
    user.EndBlitzRun(0);
    user.StartBlitz(from_save_point, 0);
    SaveProgress();
    _blitz_dialog->UpdateDifficultyButtons();
    HideIfShown(*_blitz_start_dialog);
    HideIfShown(*_blitz_continue_dialog);
    BlackTo(black_alpha);
    GoTo(BLITZ_LEAVE);
}

void CMenuScene::StepPlayBlitz()
{
    CUser& user = *user_holder.Get();
    CUser::BlitzData& blitz = CurrentBlitz(user);
    CBlitzHelpDialog& help = *_blitz_help_dialog;
    CBlitzContinueDialog& resume = *_blitz_continue_dialog;
    CBlitzStartDialog& start = *_blitz_start_dialog;
    switch (SubStep()) {
    case BLITZ_HELP_OR_NOT:
        if (blitz.was_help_shown) {
            GoTo(BLITZ_CHOOSE_START);
            return;
        }
        help.Show();
        DimTo(dim_alpha);
        GoTo(BLITZ_HELP_CHOICE);
        return;
    case BLITZ_CHOOSE_START:
        if (user.IsPlayingLevel(GAME_MODE_NONE, 0)) {
            resume.Show();
            DimTo(dim_alpha);
            GoTo(BLITZ_CONTINUE_CHOICE);
        } else if (!HasSavePoint(blitz)) {
            user.StartBlitz(false, 0);
            SaveProgress();
            BlackTo(black_alpha);
            GoTo(BLITZ_LEAVE);
        } else {
            start.Show();
            DimTo(dim_alpha);
            GoTo(BLITZ_START_CHOICE);
        }
        return;
    case BLITZ_START_CHOICE:
        if (help.IsHiding() || resume.IsHiding() || start.IsShowing())
            return;
        switch (TakeResult(&start)) {
        case CBlitzStartDialog::RESULT_BACK:
            HideIfShown(start);
            HideIfShown(resume);
            DimTo(0);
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
        SetShownNow(help, false);
        SetShownNow(start, false);
        SetShownNow(resume, false);
        _dim_fader->SetAlpha(0);
        FinishWith(MENU_RESULT_GAME);
        return;
    case BLITZ_BACK:
        if (IsDimFading() || help.IsHiding() || start.IsHiding() || resume.IsHiding())
            return;
        EndIn(BLITZ);
        return;
    case BLITZ_HELP_CHOICE:
        if (help.IsShowing())
            return;
        switch (TakeResult(&help)) {
        case CBlitzHelpDialog::RESULT_PLAY:
            blitz.was_help_shown = true;
            SaveProgress();
            help.Hide();
            GoTo(BLITZ_CHOOSE_START);
            return;
        case CBlitzHelpDialog::RESULT_BACK:
            help.Hide();
            DimTo(0);
            GoTo(BLITZ_BACK);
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
            resume.Hide();
            DimTo(0);
            GoTo(BLITZ_BACK);
            return;
        case CBlitzContinueDialog::RESULT_REPLAY:
            if (!HasSavePoint(blitz)) {
                StartBlitzRun(false);
                return;
            }
            // The continue dialog stays under the start dialog and closes with it.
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
