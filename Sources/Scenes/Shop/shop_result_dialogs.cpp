/*
 * The shop's small dialogs mostly set `_result` from a table of control ids, and a click on any
 * other control keeps the result they had. The fanfare starts its images' animations on the first
 * update after it is fully shown. It stops them on hide and clears its flag, so the next showing
 * starts them again.
 */
#include "Scenes/Shop/shop_result_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/image.h"
#include "gui/controls/page_control.h"

CFanfareDialog::CFanfareDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

// The pictures wait for the opening transformation to end.
bool CFanfareDialog::Update(float)
{
    // The flag makes the animations start once per showing, not on every update.
    if (!_animations_started && GetShowState() == ovra::WIDGET_SHOWN) {
        ForEachChild([](const child_ptr& child) {
            if (auto* image = dynamic_cast<ovra::CGuiImage*>(child.get()))
                image->PlayAnimation();
        });
        _animations_started = true;
    }
    return true;
}

void CFanfareDialog::OnHide()
{
    CGuiDialogEx::OnHide();
    // Stopping them on hide and clearing the flag lets the next showing start them again.
    ForEachChild([](const child_ptr& child) {
        if (auto* image = dynamic_cast<ovra::CGuiImage*>(child.get()))
            image->StopAnimation();
    });
    _animations_started = false;
}

CEpochCompleteDialog::CEpochCompleteDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CEpochCompleteDialog::SelectEpoch(unsigned epoch)
{
    // Without "ID_PAGES" the call does nothing.
    if (const auto pages = FindChild<ovra::CGuiPageControl>("ID_PAGES"))
        pages->SetPage(epoch);
}

void CEpochCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", SHOP_DIALOG_OK}}, _result);
}

CBuildWarningDialog::CBuildWarningDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CBuildWarningDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result =
        ResultOfClick(control, {{"ID_YES", SHOP_DIALOG_OK}, {"ID_NO", SHOP_DIALOG_NO}}, _result);
}

CGameFailDialog::CGameFailDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CGameFailDialog::OnShow()
{
    CGuiDialogEx::OnShow();
    const CUser* user = user_holder.Get();
    // The page is chosen only when both the user and "ID_PAGES" exist; the page index is the
    // user's epoch index.
    if (const auto pages = FindChild<ovra::CGuiPageControl>("ID_PAGES"); pages && user)
        pages->SetPage(user->_i_epoch);
}

void CGameFailDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Any non-null control answers `SHOP_DIALOG_OK`, whatever its id.
    if (control)
        _result = SHOP_DIALOG_OK;
}

CShopCompleteDialog::CShopCompleteDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CShopCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", SHOP_DIALOG_OK}}, _result);
}
