/*
 * Two small tourney dialogs that start hidden. Each click is mapped to a result code through
 * ResultOfClick, with the current result passed as the fallback for any other control.
 */
#include "Scenes/Game/tourney_end_dialogs.h"

#include "Scenes/Common/control_results.h"

CTourneyLevelFailDialog::CTourneyLevelFailDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CTourneyLevelFailDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_MENU", RESULT_MENU}, {"ID_PLAY", RESULT_PLAY}}, _result);
}

CTourneyCancelDialog::CTourneyCancelDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CTourneyCancelDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_YES", RESULT_YES}, {"ID_NO", RESULT_NO}}, _result);
}
