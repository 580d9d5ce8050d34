/*
 * Shows the help one page at a time; OnShow rewinds to the first page and each page turn
 * re-enables the arrows. A dialog without "ID_PAGES" still answers its back button.
 */
#include "Scenes/Common/help_dialog.h"

#include "Scenes/Common/widget_visibility.h"

#include "gui/controls/page_control.h"

CHelpDialog::CHelpDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CHelpDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    if (const auto pages = FindChild<ovra::CGuiPageControl>("ID_PAGES")) {
        pages->SetPage(0);
        UpdateButtons();
    }
}

void CHelpDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    if (id == "ID_BACK") {
        _result = RESULT_BACK;
        return;
    }
    const auto pages = FindChild<ovra::CGuiPageControl>("ID_PAGES");
    // Clicks other than back and the two arrows are ignored, as are arrows without a page control.
    if (!pages || (id != "ID_PREV_PAGE" && id != "ID_NEXT_PAGE"))
        return;
    // The buttons are off at the ends, so the wrap never happens.
    if (id == "ID_PREV_PAGE")
        pages->PrevPage(true);
    else
        pages->NextPage(true);
    UpdateButtons();
}

void CHelpDialog::UpdateButtons()
{
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    const uint32_t page = pages->GetCurrentIndex();
    SetEnabled(*GetChild("ID_PREV_PAGE"), page != 0);
    // E.g. with 3 pages, page 0 disables previous and page 2 disables next.
    SetEnabled(*GetChild("ID_NEXT_PAGE"), page < pages->GetPageCount() - 1u);
}
