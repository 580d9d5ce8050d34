/*
 * The dialog where a construction's plan is won by solving its mini-puzzle. `SetConstruction`
 * builds the puzzle widget through the factory with this dialog as its listener, and it must run
 * before the dialog is shown. Each `OnShow` starts a countdown shown on the progress bar; when it
 * runs out, the solve button appears and lets the puzzle solve itself. The puzzle's callbacks
 * switch the controls to "ID_OK" and show the score only when the player solved it. `OnHide`
 * credits the score once per construction if the plan was taken. An F9 cheat through the observer
 * also takes the plan.
 */
#include "Scenes/Shop/plan_build_dialog.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/control_results.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Shop/Puzzles/puzzle_factory.h"
#include "Scenes/Shop/Puzzles/puzzle_widget.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "sound_theme.h"

#include "core/accessors.h"
#include "core/report.h"
#include "gui/controls/button.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "kernel/input.h"

namespace {

// True only when a keyboard exists and it reports `key` as pressed.
bool KeyWentDown(int key) { return ovra::kernel::keyboard.IsValid() && ovra::kernel::keyboard->IsPressed(key); }

} // namespace

CPlanBuildDialog::CPlanBuildDialog(const ovra::CXmlNode& node, CSoundTheme* sound_theme)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_keys_notification, 0, 0),
      _skip_time(MillisecondsCut(node.GetFloat("skip_time", 0.0f))),
      _node(node),
      _sound_theme(sound_theme),
      _progress(GetChild<ovra::CGuiProgressBar>("ID_SOLVE_MINIGAME_PROGRESS")),
      _ok(GetChild<ovra::CGuiButton>("ID_OK")),
      _solve(GetChild("ID_SOLVE_MINIGAME")),
      _label(GetChild("ID_SOLVE_MINIGAME_LABEL"))
{
    // The bar's range is the countdown's length, so the timer's elapsed value can be set on it
    // directly.
    _progress->SetRange(0.0f, static_cast<float>(_skip_time));
    _score_label.Load(node.SelectNode("ScoreEmitterLabel"));
}

CPlanBuildDialog::~CPlanBuildDialog() = default;

void CPlanBuildDialog::SetConstruction(int index)
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!epochs)
        return;
    // `index` is not checked here and must name a construction of the depot's current epoch.
    const ConstructionData& construction = epochs->GetConstruction(static_cast<unsigned>(index));
    _construction_id = construction.id;
    // A new construction can have its score credited once again; `OnShow` does not clear this
    // flag.
    _score_credited = false;
    if (_puzzle)
        _puzzle->RemoveFromParent();
    // The factory returns null for an unknown type; `_puzzle` then stays empty, and every handler
    // tests it.
    _puzzle = CreatePuzzleWidget(construction.puzzle.type, _node, this);
    if (!_puzzle) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Plan dialog: construction '" + _construction_id +
                               "' has a puzzle of unknown type '" + construction.puzzle.type + "'");
        return;
    }
    _puzzle->SetParent(this);
    _puzzle->Show();
    // A puzzle that cannot start is detached and dropped, so `GetPuzzle` reports it as missing.
    if (!_puzzle->Start(construction.puzzle)) {
        ovra::core::report(ovra::core::report_warning, false, __FILE__, __LINE__,
                           "Plan dialog: the puzzle of construction '" + _construction_id +
                               "' cannot be played");
        _puzzle->RemoveFromParent();
        _puzzle.reset();
        return;
    }
    if (auto pages = FindChild<ovra::CGuiPageControl>("ID_INFO_PAGES"))
        pages->SetPageByName(_puzzle->GetInfoPage());
}

void CPlanBuildDialog::ArrangeSolveControls(ESolveControls arrangement)
{
    // Exactly one arrangement is visible: the countdown shows the bar, the label and the optional
    // image; the next shows only the solve button; the last shows only "ID_OK".
    const bool counting = arrangement == CONTROLS_COUNTDOWN;
    SetShownNow(*_progress, counting);
    SetShownNow(*_label, counting);
    if (auto image = FindChild("ID_SOLVE_MINIGAME_IMG"))
        SetShownNow(*image, counting);
    SetShownNow(*_solve, arrangement == CONTROLS_SOLVE_BUTTON);
    SetShownNow(*_ok, arrangement == CONTROLS_SOLVED);
}

void CPlanBuildDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    _plan_taken = false;
    ArrangeSolveControls(CONTROLS_COUNTDOWN);
    // Every showing restarts the countdown from zero with the bar empty.
    _skip_timer.Start(_skip_time);
    _progress->SetValue(0.0f, false);
}

bool CPlanBuildDialog::UpdateAfterChildren(float dt)
{
    ovra::CGuiDialogEx::UpdateAfterChildren(dt);
    using Timer = decltype(_skip_timer);
    // The bar follows the timer only while it runs, so a stopped timer leaves it as it was.
    if (_skip_timer.GetState() == Timer::running)
        _progress->SetValue(static_cast<float>(_skip_timer.GetElapsed()), true);
    if (_skip_timer.IsExpired()) {
        // Stopping the timer makes this switch happen once per showing.
        _skip_timer.Stop();
        ArrangeSolveControls(CONTROLS_SOLVE_BUTTON);
    }
    // Escape counts only while the dialog is fully shown and "ID_OK" is hidden, that is, before
    // the puzzle is solved; it answers 3.
    if (GetShowState() == ovra::WIDGET_SHOWN && KeyWentDown(ovra::KEY_ESCAPE) &&
        _ok->GetShowState() == ovra::WIDGET_HIDDEN)
        _result = RESULT_ESCAPE;
    return true;
}

void CPlanBuildDialog::OnControlClick(ovra::CGuiControl* control)
{
    // The solve button changes no result: the puzzle solves itself and reports back through
    // `OnPuzzleSolved`.
    if (control && control->GetId() == "ID_SOLVE_MINIGAME") {
        if (_puzzle)
            _puzzle->Solve();
        return;
    }
    // Clicks on other controls keep the current result; once answered 2, `_plan_taken` stays set
    // for this showing.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_PLAN}, {"ID_BACK", RESULT_BACK}}, _result);
    _plan_taken = _plan_taken || _result == RESULT_PLAN;
}

void CPlanBuildDialog::OnPuzzleSolved()
{
    _skip_timer.Stop(); // the solve button does not come back
    ArrangeSolveControls(CONTROLS_SOLVED);
    if (_sound_theme)
        _sound_theme->Pause();
}

void CPlanBuildDialog::OnPuzzleFinished()
{
    // An auto-solved puzzle shows no score, but the music is resumed in both cases.
    if (_puzzle && !_puzzle->IsAutoSolving())
        ShowScore(PuzzleScore());
    ResumeMusic();
}

void CPlanBuildDialog::ShowScore(int score)
{
    if (!_puzzle)
        return;
    // Example: a puzzle at (100, 50) of size (200, 100) centres the score at (200, 100).
    const ovra::core::point centre = _puzzle->GetPosition() + _puzzle->GetSize() * 0.5f;
    // The digit emitters belong to the puzzle widget, so they go away with it.
    for (const ScoreEmitterLabel::Placed& emitter : _score_label.Place(score, centre))
        _puzzle->AddEmitter(emitter.name, emitter.at.x, emitter.at.y, 0.0f);
    PlayPanelSound(_score_label._sound);
}

void CPlanBuildDialog::OnHide()
{
    ovra::CGuiDialogEx::OnHide();
    // The score is the prize of the plan that the player won himself and took.
    if (_plan_taken && IsSolvedByPlayer() && !_score_credited) {
        // The flag set before crediting keeps a second hide of the same construction from adding
        // the score again.
        _score_credited = true;
        if (CUser* user = user_holder.Get())
            user->AddCounter(COUNTER_SCORE, PuzzleScore());
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->OnPlanSolved(_construction_id);
    }
    ResumeMusic();
}

void CPlanBuildDialog::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    // The cheat acts only while the dialog is fully shown; the score is still credited only if the
    // player solved the puzzle himself.
    if (kind == cheat_keys_notification && GetShowState() == ovra::WIDGET_SHOWN &&
        KeyWentDown(ovra::KEY_F9)) {
        _result = RESULT_PLAN;
        _plan_taken = true;
    }
}

bool CPlanBuildDialog::IsSolvedByPlayer() const
{
    if (!_puzzle || _puzzle->IsAutoSolving())
        return false;
    const int state = _puzzle->GetPuzzleState();
    // A puzzle still finishing its solved effect already counts as solved.
    return state == PUZZLE_FINISHING || state == PUZZLE_FINISHED;
}

int CPlanBuildDialog::PuzzleScore() const
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    // The score is looked up again by id, and is 0 without an epochs depot.
    return epochs ? epochs->FindConstruction(_construction_id).puzzle.score : 0;
}

void CPlanBuildDialog::ResumeMusic()
{
    // Play is called only for a paused theme, so a theme stopped by the scene stays stopped.
    if (_sound_theme && _sound_theme->IsPaused())
        _sound_theme->Play();
}
