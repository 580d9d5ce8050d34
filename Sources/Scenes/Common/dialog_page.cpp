/*
 * Returns the page that "ID_BOX" currently shows when the box exists and has a page; otherwise the
 * dialog itself.
 */
#include "Scenes/Common/dialog_page.h"

#include "gui/controls/page_control.h"
#include "gui/widget/gui_dialog.h"

ovra::AWidgetContainer& DialogControlsPage(ovra::CGuiDialog& dialog)
{
    const auto box = dialog.FindChild<ovra::CGuiPageControl>("ID_BOX");
    if (box && box->GetCurrentPage())
        return *box->GetCurrentPage();
    return dialog;
}
