/*
 * Four adventure dialogs, each built hidden from its XML node and reporting the player's choice
 * through _result when a control is clicked. The lives-left dialog picks its page by the user's
 * life counter. The extra-time dialog takes its time, price and resource from Setup and picks its
 * page by the resource. The game-over dialog picks its page by the user's epoch.
 */
#include "Scenes/Game/adventure_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"

namespace {

// The page control's current page, or null.
ovra::CGuiDialog* CurrentPage(const ovra::CGuiPageControl& pages)
{
    // The pointer belongs to the page control's shared page.
    return pages.GetCurrentPage().get();
}

} // namespace

CAdventureLivesLeftDialog::CAdventureLivesLeftDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    GetChild<ovra::CGuiPageControl>("ID_PAGES");
}

void CAdventureLivesLeftDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const int lives = user_holder.Get()->GetCounter(COUNTER_LIVES);
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    // Fewer than 2 lives, that is 1 or 0, shows page 1; more shows page 0.
    pages->SetPage(lives < 2 ? 1u : 0u);
    // The lives label is set only if the chosen page has one.
    if (ovra::CGuiDialog* page = CurrentPage(*pages))
        if (const auto label = page->FindChild<ovra::CGuiLabel>("ID_LIVES_LEFT"))
            label->GetLabel().SetParam(lives);
}

void CAdventureLivesLeftDialog::OnLeftUp()
{
    // Clicks that come while the dialog is in any other show state set no result.
    if (GetShowState() == ovra::WIDGET_SHOWN)
        _result = RESULT_DONE;
}

// A click on any control counts as a click on the dialog.
void CAdventureLivesLeftDialog::OnControlClick(ovra::CGuiControl*) { OnLeftUp(); }

CAdventureBuyExtraTimeDialog::CAdventureBuyExtraTimeDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    GetChild<ovra::CGuiPageControl>("ID_PAGES");
}

void CAdventureBuyExtraTimeDialog::Setup(float seconds, int price, int resource)
{
    _seconds = seconds;
    _price = price;
    _resource = resource;
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    // Resources count from 1: resource 1 shows page 0.
    pages->SetPage(static_cast<uint32_t>(resource - 1));
    ovra::CGuiDialog* page = CurrentPage(*pages);
    if (!page)
        return;
    // The price label must exist on the chosen page.
    page->GetChild<ovra::CGuiLabel>("ID_PRICE_LABEL")->GetLabel().SetParam(price);
    // The time label is looked for on the dialog first, then on the page.
    auto add_time = FindChild<ovra::CGuiLabel>("ID_ADD_TIME");
    if (!add_time)
        add_time = page->FindChild<ovra::CGuiLabel>("ID_ADD_TIME");
    if (add_time)
        add_time->GetLabel().SetParam(static_cast<int>(seconds));
}

void CAdventureBuyExtraTimeDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Controls other than ID_OK and ID_CANCEL leave the result as it was.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_BUY}, {"ID_CANCEL", RESULT_DECLINE}},
                            _result);
}

CAdventureMisericordeDialog::CAdventureMisericordeDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CAdventureMisericordeDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Controls other than ID_OK and ID_CANCEL leave the result as it was.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_CONTINUE}, {"ID_CANCEL", RESULT_GIVE_UP}},
                            _result);
}

CAdventureGameOverDialog::CAdventureGameOverDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CAdventureGameOverDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // The page control is optional; its page is chosen by the user's epoch.
    if (const auto pages = FindChild<ovra::CGuiPageControl>("ID_PAGES"))
        pages->SetPage(user_holder.Get()->_i_epoch);
}

// A click on any control ends the dialog.
void CAdventureGameOverDialog::OnControlClick(ovra::CGuiControl*) { _result = RESULT_DONE; }
