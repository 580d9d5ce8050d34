// The widgets of the tourney, blitz and extras: built from the game settings when the scene is
// entered in their mode, dropped in the others.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/blitz_dialogs.h"
#include "Scenes/Game/blitz_top_panel.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "Scenes/Game/tourney_level_complete_dialog.h"
#include "Scenes/Game/tourney_top_panel.h"
#include "User/game_mode.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "gui/widget/widget_container.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <initializer_list>

namespace {

// The scene's "Dialogs" node, which its file keeps alive for the caller.
ovra::CXmlNode DialogsNode(const ovra::core::ref_ptr<ovra::CXmlFile>& file, const std::string& scene)
{
    return file->SelectNode(scene).SelectNode("Dialogs");
}

// Creates a Widget from the named child of dialogs and attaches it under the scene, replacing
// whatever the holder had.
template <class Widget>
void Build(boost::shared_ptr<Widget>& widget, const ovra::CXmlNode& dialogs, const char* name,
           ovra::AWidgetContainer& scene)
{
    widget = boost::make_shared<Widget>(dialogs.SelectNode(name));
    widget->SetParent(&scene);
}

// Each non-null widget is taken off its parent; null entries are skipped.
void Detach(std::initializer_list<ovra::AWidget*> widgets)
{
    for (ovra::AWidget* widget : widgets)
        if (widget)
            widget->RemoveFromParent();
}

} // namespace

void CGameScene::BuildTourneyDialogs()
{
    // The four widgets are built together, so a present top panel means all are built and entering
    // the mode again reuses them.
    if (_tourney.top_panel)
        return;
    // The settings file is opened afresh for each build, and this function drops its reference on
    // return, after the widgets have read their nodes.
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(settings_file, false));
    const ovra::CXmlNode dialogs = DialogsNode(file, GetId());
    Build(_tourney.top_panel, dialogs, "TourneyTopPanel", *this);
    Build(_tourney.level_fail, dialogs, "TourneyLevelFailDialog", *this);
    Build(_tourney.level_complete, dialogs, "TourneyLevelCompleteDialog", *this);
    Build(_tourney.cancel, dialogs, "TourneyCancelDialog", *this);
}

void CGameScene::BuildBlitzDialogs()
{
    if (_blitz.top_panel)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(settings_file, false));
    const ovra::CXmlNode dialogs = DialogsNode(file, GetId());
    Build(_blitz.top_panel, dialogs, "BlitzTopPanel", *this);
    Build(_blitz.cup_gain, dialogs, "BlitzCupGainDialog", *this);
    Build(_blitz.game_over, dialogs, "BlitzGameOverDialog", *this);
    Build(_blitz.restart, dialogs, "BlitzRestartDialog", *this);
}

void CGameScene::BuildExtrasDialogs()
{
    if (_extras.top_panel)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(settings_file, false));
    const ovra::CXmlNode dialogs = DialogsNode(file, GetId());
    Build(_extras.top_panel, dialogs, "ExtrasTopPanel", *this);
    Build(_extras.try_again, dialogs, "ExtrasTryAgainDialog", *this);
    Build(_extras.level_complete, dialogs, "ExtrasLevelCompleteDialog", *this);
    Build(_extras.game_complete, dialogs, "ExtrasGameCompleteDialog", *this);
}

void CGameScene::DropModeDialogs(int keep_mode)
{
    // A mode's set is dropped only when another mode is kept and the set exists. The widgets leave
    // the scene first, then the holder is reset to a default set, so the next Build call builds
    // them again.
    if (keep_mode != GAME_MODE_TOURNEY && _tourney.top_panel) {
        Detach({_tourney.top_panel.get(), _tourney.level_fail.get(), _tourney.level_complete.get(),
                _tourney.cancel.get()});
        _tourney = TourneyDialogs();
    }
    if (keep_mode != GAME_MODE_BLITZ && _blitz.top_panel) {
        Detach({_blitz.top_panel.get(), _blitz.cup_gain.get(), _blitz.game_over.get(),
                _blitz.restart.get()});
        _blitz = BlitzDialogs();
    }
    if (keep_mode != GAME_MODE_EXTRAS && _extras.top_panel) {
        Detach({_extras.top_panel.get(), _extras.try_again.get(), _extras.level_complete.get(),
                _extras.game_complete.get()});
        _extras = ExtrasDialogs();
    }
}

CGameScene::Step CGameScene::ModeTimeOutStep() const
{
    // With no level in play the mode is taken as GAME_MODE_NONE. That case, like the adventure,
    // falls to default and gives no time-out step.
    switch (_levels._cur_level ? _levels._cur_level->mode : GAME_MODE_NONE) {
    case GAME_MODE_TOURNEY:
        return &CGameScene::StepTourneyLevelFail;
    case GAME_MODE_BLITZ:
        return &CGameScene::StepBlitzGameOver;
    case GAME_MODE_EXTRAS:
        return &CGameScene::StepExtrasTryAgain;
    default:
        return nullptr;
    }
}

// Called each frame by the current step. Each case waits for the transition the previous one
// started: panels hide, then the field hides, then the dialog opens under a dim. It returns true
// only from sub-step 3 on.
bool CGameScene::ClosePlayForDialog(ovra::AWidget& dialog)
{
    switch (_runner.GetSubStep()) {
    case 0:
        HidePanels();
        _runner.SetSubStep(1);
        return false;
    case 1:
        if (ArePanelsHiding())
            return false;
        CGameField::HideWidget(*_field);
        _runner.SetSubStep(2);
        return false;
    case 2:
        if (_field->IsHiding())
            return false;
        dialog.Show();
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(3);
        return false;
    default:
        return true;
    }
}

bool CGameScene::ClosePlayForLevelComplete(bool restart_theme)
{
    switch (_runner.GetSubStep()) {
    case 0:
        // restart_theme picks Stop over Pause before the theme is played again in sub-step 1.
        if (restart_theme)
            _sound_theme.Stop();
        else
            _sound_theme.Pause();
        _level_complete_channel =
            PlayTrackedSound(adventure_depot_holder.Get()->_level_complete_sound);
        HidePanels();
        _runner.SetSubStep(1);
        return false;
    case 1:
        // Waits for both the panels and the level-complete sound; a null channel counts as
        // finished.
        if (ArePanelsHiding() || (_level_complete_channel && _level_complete_channel->IsPlaying()))
            return false;
        // Sub-step 2 is left to the caller, which waits there for the field to hide.
        ReleaseLevelCompleteSound();
        _sound_theme.Play();
        CGameField::HideWidget(*_field);
        _runner.SetSubStep(2);
        return false;
    default:
        return true;
    }
}

void CGameScene::LeaveToMenuAfter(ovra::AWidget& dialog)
{
    // Sub-step 4 marks the hide and the fade to black as begun, so they start once; the scene is
    // left on the first frame after the fade ends.
    if (_runner.GetSubStep() != 4) {
        dialog.Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(4);
        return;
    }
    if (!_black_fader->IsFading())
        LeaveScene(GAME_RESULT_MENU);
}

void CGameScene::AnswerMenuOrPlayAgain(ovra::CGuiDialogEx& dialog, int to_menu, int menu_mode,
                                       int again, const std::function<void()>& book_again)
{
    // Sub-step 3 waits for the dim to settle and the dialog to finish opening, then reads the
    // answer. Any other result keeps sub-step 3, so the answer is read again next frame.
    switch (_runner.GetSubStep()) {
    case 3: {
        if (_dim_fader->IsFading() || dialog.IsShowing())
            return;
        const int result = TakeResult(&dialog);
        if (result == to_menu) {
            // menu_mode is passed on as given, e.g. the tourney's fail passes GAME_MODE_TOURNEY
            // and its completion passes GAME_MODE_NONE.
            user_holder.Get()->FinishPlayingLevel(menu_mode, 0);
            LeaveToMenuAfter(dialog);
        } else if (result == again) {
            // The booking runs before LoadLevel so the reloaded level is played under it. The
            // dialog then hides and the dim clears while sub-step 5 waits.
            book_again();
            LoadLevel();
            dialog.Hide();
            _dim_fader->FadeTo(0);
            _runner.SetSubStep(5);
        }
        return;
    }
    case 4:
        LeaveToMenuAfter(dialog);
        return;
    // Sub-step 5 and on continue the return to play.
    default:
        PlayOnAfter(dialog);
        return;
    }
}

void CGameScene::PlayOnAfter(const ovra::AWidget& dialog)
{
    // At sub-step 5 it waits for the dim and the dialog's hide to end. ShowFieldAndPanelsAfterFade
    // then treats 5 as its first sub-step, so its own wait on the black fader also applies there.
    if (_runner.GetSubStep() == 5 && (_dim_fader->IsFading() || dialog.IsHiding()))
        return;
    ShowFieldAndPanelsAfterFade(5);
}
