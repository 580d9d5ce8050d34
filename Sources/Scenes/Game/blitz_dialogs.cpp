/*
 * Three blitz dialogs, each turning a button click into a result code through ResultOfClick, with
 * its current result passed as the fallback. The cup dialog shows the page named by the cup's id
 * and starts its emitter and sound on the first update after it is fully shown. The restart dialog
 * picks its description page from where the current run starts.
 */
#include "Scenes/Game/blitz_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Menu/blitz_difficulty_names.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/emitter_control.h"
#include "gui/controls/page_control.h"
#include "xml/xml_node.h"

CBlitzCupGainDialog::CBlitzCupGainDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      _cup_sound(node.SelectNode("Settings").GetString("cup_sound"))
{
    GetChild<ovra::CGuiPageControl>("ID_CUPS");
    GetChild<ovra::CGuiEmitter>("ID_CUP_EMITTER")->Stop();
}

void CBlitzCupGainDialog::ShowCup(const BlitzCup& cup)
{
    GetChild<ovra::CGuiPageControl>("ID_CUPS")->SetPageByName(cup.id);
    Show();
}

void CBlitzCupGainDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    GetChild<ovra::CGuiEmitter>("ID_CUP_EMITTER")->Stop();
    // The flag is cleared so each showing plays the effect and the sound once more.
    _is_effect_started = false;
}

bool CBlitzCupGainDialog::Update(float)
{
    // Waiting for WIDGET_SHOWN keeps the effect from starting while the dialog is still opening.
    if (!_is_effect_started && GetShowState() == ovra::WIDGET_SHOWN) {
        _is_effect_started = true;
        GetChild<ovra::CGuiEmitter>("ID_CUP_EMITTER")->Start(false);
        PlayPanelSound(_cup_sound);
    }
    return true;
}

void CBlitzCupGainDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}}, _result);
}

CBlitzGameOverDialog::CBlitzGameOverDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBlitzGameOverDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_MENU", RESULT_MENU}, {"ID_PLAY", RESULT_PLAY}}, _result);
}

CBlitzRestartDialog::CBlitzRestartDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBlitzRestartDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // Without an ID_DESCR page control, the text is left as authored.
    const auto descriptions = FindChild<ovra::CGuiPageControl>("ID_DESCR");
    if (!descriptions)
        return;
    const CUser& user = *user_holder.Get();
    const int difficulty = user._blz_difficulty;
    // IsBlitzDifficulty guards the index into _blitz. An invalid difficulty, or a run starting at
    // any level but 1, shows page 0.
    const bool from_first_level =
        IsBlitzDifficulty(difficulty) && user._blitz[static_cast<size_t>(difficulty)].start_level == 1;
    descriptions->SetPage(from_first_level ? 1 : 0);
}

void CBlitzRestartDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_RESTART", RESULT_RESTART}, {"ID_CONTINUE", RESULT_CONTINUE}},
                            _result);
}
