/*
 * The extras mode's widgets: a top panel that tracks the extras level in play, a try-again dialog
 * answered by any click once it is fully shown, a level-complete dialog that sets this play's
 * times beside the best adventure time of the same level number, and a game-complete dialog. Every
 * one is built hidden from its layout node and leaves its answer in the inherited _result, which
 * stays as it was until an answer is given.
 */
#include "Scenes/Game/extras_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/minutes_seconds.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/game_mode.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/float_utils.h"
#include "gui/controls/label_control.h"
#include "gui/controls/winder.h"

CExtrasTopPanel::CExtrasTopPanel(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    // The label starts at 1 and keeps it until Update reads a level different from _level, which
    // starts at 0.
    GetChild<ovra::CGuiLabel>("ID_LEVEL")->GetLabel().SetParam(1);
}

bool CExtrasTopPanel::Update(float)
{
    const unsigned level = user_holder.Get()->GetLevel(GAME_MODE_EXTRAS, 0);
    // The label is only rewritten when the user's extras level differs from the one last shown,
    // not on every frame.
    if (level != _level) {
        _level = level;
        GetChild<ovra::CGuiLabel>("ID_LEVEL")->GetLabel().SetParam(static_cast<int>(_level));
    }
    return true;
}

CExtrasTryAgainDialog::CExtrasTryAgainDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CExtrasTryAgainDialog::OnLeftUp()
{
    // Clicks while the dialog is still opening or closing are ignored; only a fully shown dialog
    // answers RESULT_DONE.
    if (GetShowState() == ovra::WIDGET_SHOWN)
        _result = RESULT_DONE;
}

// Clicks on the dialog's controls go through the same rule as a click on its background.
void CExtrasTryAgainDialog::OnControlClick(ovra::CGuiControl*) { OnLeftUp(); }

CExtrasLevelCompleteDialog::CExtrasLevelCompleteDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN), _controls(&DialogControlsPage(*this))
{
    // Each control that OnShow dereferences is looked up once here, when the dialog is built from
    // its layout.
    for (const char* id : {"ID_BEST_TIME_S", "ID_BEST_TIME_NAME_S"})
        _controls->GetChild<ovra::CGuiLabel>(id);
    for (const char* id : {"ID_YOUR_TIME", "ID_REMAINS_TIME"})
        _controls->GetChild<ovra::CGuiWinder>(id);
}

void CExtrasLevelCompleteDialog::ShowWithStatistics(const LevelPlayStatistics* statistics)
{
    // Only the pointer is kept, so the statistics must still be alive when OnShow reads them.
    _statistics = statistics;
    Show();
}

void CExtrasLevelCompleteDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const int level = static_cast<int>(user_holder.Get()->GetLevel(GAME_MODE_EXTRAS, 0));
    const CHiscores::AdventureEntry& best = hiscores_holder.Get()->GetAdventureEntry(level);
    ovra::CGuiLabel& best_time = *_controls->GetChild<ovra::CGuiLabel>("ID_BEST_TIME_S");
    ovra::CGuiLabel& best_name = *_controls->GetChild<ovra::CGuiLabel>("ID_BEST_TIME_NAME_S");
    // An empty name marks a level with no best time: the time reads 0 minutes 0 seconds and the
    // name "None".
    if (!best.name.empty()) {
        // The stored best time is rounded to whole seconds before it is split into minutes and
        // seconds.
        SetMinutesSeconds(best_time, static_cast<float>(ovra::core::round(best.time)));
        best_name.GetLabel().SetParam(best.name);
    } else {
        best_time.GetLabel().SetParams(0, 0);
        best_name.GetLabel().SetParam(std::string("None"));
    }
    // With null statistics only the best time is refreshed; the two winders keep what they showed
    // before.
    if (!_statistics)
        return;
    _controls->GetChild<ovra::CGuiWinder>("ID_YOUR_TIME")->SetValue(_statistics->time, false, true);
    _controls->GetChild<ovra::CGuiWinder>("ID_REMAINS_TIME")
        ->SetValue(_statistics->time_left, false, true);
}

void CExtrasLevelCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Only ID_OK gives an answer, RESULT_OK; the current _result is passed as the fallback.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}}, _result);
}

CExtrasGameCompleteDialog::CExtrasGameCompleteDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CExtrasGameCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}}, _result);
}
