/*
 * Two dialogs, both built hidden, turn a click on a known button into an answer in _result. The
 * exit dialog answers stay or leave, and the restart dialog answers back, restart or new game.
 * Other controls go through ResultOfClick with the current answer passed along.
 */
#include "Scenes/Menu/exit_dialogs.h"

#include "Scenes/Common/control_results.h"

CExitDialog::CExitDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

void CExitDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_BACK", RESULT_STAY}, {"ID_OK", RESULT_LEAVE}}, _result);
}

CAdventureRestartDialog::CAdventureRestartDialog(const ovra::CXmlNode& node,
                                                 ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

void CAdventureRestartDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control,
                            {{"ID_BACK", RESULT_BACK},
                             {"ID_RESTART", RESULT_RESTART},
                             {"ID_NEWGAME", RESULT_NEW_GAME}},
                            _result);
}
