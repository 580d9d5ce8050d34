/*
 * Keeps one paged box that either moves to a point or opens where it already stands, after
 * SelectPage has chosen the page by name.
 */
#include "Scenes/Common/info_dialog.h"

#include "gui/controls/page_control.h"
#include "xml/xml_node.h"

CInfoDialog::CInfoDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      _offset(node.GetPoint("offset", ovra::core::point())),
      _pages(FindChild<ovra::CGuiPageControl>("ID_PAGES"))
{
}

// E.g. name "tower" with index 2 tries "tower_2" first, then "tower".
boost::shared_ptr<ovra::CGuiPageControl> CInfoDialog::SelectPage(const std::string& name,
                                                                 int index)
{
    if (!_pages)
        return _pages;
    uint32_t page = ovra::CGuiPageControl::kNoPage;
    if (index != -1)
        page = _pages->GetPageIndex(name + "_" + std::to_string(index));
    if (page == ovra::CGuiPageControl::kNoPage)
        page = _pages->GetPageIndex(name);
    _pages->SetPage(page); // no such page: the page stays
    return _pages;
}

void CInfoDialog::ShowAt(const std::string& name, float x, float y, int index)
{
    SelectPage(name, index);
    // E.g. offset (20, -10) at point (100, 50) puts the box at (120, 40).
    SetPosition(x + _offset.x, y + _offset.y);
    Open();
}

void CInfoDialog::Show(const std::string& name, int index)
{
    // Where it stands: adding the offset again on every call would walk the box away.
    SelectPage(name, index);
    Open();
}

// Closes on every button-up reported here.
void CInfoDialog::OnControlButtonUp(ovra::CGuiControl*, int32_t) { HideGuiDialog(*this); }

void HideGuiDialog(ovra::CGuiDialogEx& dialog) { dialog.Close(); }
