/*
 * Three small hidden blitz dialogs whose clicks only leave a result code for the menu: the
 * difficulty's help, a choice between continuing and replaying, and a choice between the save
 * point and replaying. Only the help dialog does more: on each show it turns to the page of the
 * player's current difficulty. Back is result 3 in all three.
 */
#include "Scenes/Menu/blitz_small_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Menu/blitz_difficulty_names.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/page_control.h"

CBlitzHelpDialog::CBlitzHelpDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBlitzHelpDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const auto help = FindChild<ovra::CGuiPageControl>("ID_HELP");
    const int difficulty = user_holder.Get()->_blz_difficulty;
    // With no ID_HELP control, or a difficulty outside 1 to 3, the page shown last stays.
    if (help && IsBlitzDifficulty(difficulty))
        help->SetPageByName(BlitzPageName(difficulty));
}

void CBlitzHelpDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_PLAY", RESULT_PLAY}, {"ID_BACK", RESULT_BACK}}, _result);
}

CBlitzContinueDialog::CBlitzContinueDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBlitzContinueDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(
        control,
        {{"ID_CONTINUE", RESULT_CONTINUE}, {"ID_BACK", RESULT_BACK}, {"ID_REPLAY", RESULT_REPLAY}},
        _result);
}

CBlitzStartDialog::CBlitzStartDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBlitzStartDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(
        control,
        {{"ID_BACK", RESULT_BACK}, {"ID_SAVEPOINT", RESULT_SAVEPOINT}, {"ID_REPLAY", RESULT_REPLAY}},
        _result);
}
