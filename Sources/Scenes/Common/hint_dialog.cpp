#include "Scenes/Common/hint_dialog.h"

#include "gui/controls/page_control.h"

CHintDialog::CHintDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CHintDialog::SetPage(int page)
{
    // A negative page turns into an index past the end, which the page control ignores.
    GetChild<ovra::CGuiPageControl>("ID_HINTS")->SetPage(static_cast<uint32_t>(page));
}

CInfoHintDialog::CInfoHintDialog(const ovra::CXmlNode& node) : CHintDialog(node) {}

void CInfoHintDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (control->GetId() == "ID_OK")
        _result = RESULT_DONE;
}
