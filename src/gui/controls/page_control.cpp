/*
 * A control holding a set of dialogs, one per Page child of its node, and showing one at a time.
 * Pages are created hidden and indexed by id, and the first one is shown at once. SetPage hides
 * the current page and shows the chosen one, and NextPage, PrevPage and SetPageByName all go
 * through it. Parent, detach, enable, disable and modal changes are passed to every page through
 * keep_in_step, so the pages follow their owner.
 */
#include "gui/controls/page_control.h"

#include "core/report.h"
#include "gui/widget/gui_dialog.h"
#include "gui/controls/sibling_parts.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

namespace ovra {

CGuiPageControl::CGuiPageControl(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
    LoadPages(node);
}

CGuiPageControl::~CGuiPageControl() = default;

void CGuiPageControl::LoadPages(const CXmlNode& node)
{
    const CXmlNodeList pages = node.SelectNodes("Page");
    for (unsigned i = 0; i < pages.GetCount(); ++i) {
        auto page = boost::make_shared<CGuiDialog>(pages.GetItem(i), _receiver, WIDGET_HIDDEN);
        // Pages are moved only when the control is placed away from the origin.
        if (_position.x != 0 || _position.y != 0)
            page->SetPosition(_position.x, _position.y);
        // Every page starts hidden; only the first is shown below.
        page->HideNow();
        // When an id appears twice, the name maps to the later page, though both pages stay in the
        // list.
        _page_index[page->GetId()] = static_cast<uint32_t>(_pages.size());
        _pages.push_back(std::move(page));
    }
    // A node without any Page child is reported before _pages[0] is read below.
    if (_pages.empty())
        core::report(core::report_crush, true, "src/gui/controls", __LINE__, "!_pages.empty()");
    _current = 0;
    _current_page = _pages[0];
    _current_page->ShowNow();
    // If a parent is already set, the pages are brought in step with it now.
    if (_parent)
        OnParentChanged();
}

template <class Operation>
void CGuiPageControl::ForEachPage(Operation operation)
{
    for (const boost::shared_ptr<CGuiDialog>& page : _pages)
        operation(*page);
}

void CGuiPageControl::SetPage(uint32_t index)
{
    // An index out of range, or the page already shown, leaves everything as it is.
    if (index >= _pages.size() || index == _current)
        return;
    _current_page->Hide();
    _current = index;
    _current_page = _pages[index];
    _current_page->Show();
}

void CGuiPageControl::SetPageByName(const std::string& name) { SetPage(GetPageIndex(name)); }

uint32_t CGuiPageControl::GetPageIndex(const std::string& name) const
{
    const auto found = _page_index.find(name);
    return found == _page_index.end() ? kNoPage : found->second;
}

void CGuiPageControl::NextPage(bool wrap)
{
    if (_pages.empty())
        return;
    // e.g. with 3 pages and page 2 shown, the next page is 0 with wrap and there is none without
    // it.
    const bool last = _current + 1 >= _pages.size();
    if (last && !wrap)
        return;
    SetPage(last ? 0 : _current + 1);
}

void CGuiPageControl::PrevPage(bool wrap)
{
    if (_pages.empty())
        return;
    const bool first = _current == 0;
    if (first && !wrap)
        return;
    // Going back from page 0 with wrap lands on the last page; e.g. with 3 pages it lands on page
    // 2.
    SetPage(first ? static_cast<uint32_t>(_pages.size()) - 1 : _current - 1);
}

boost::shared_ptr<CGuiDialog> CGuiPageControl::GetPage(uint32_t index) const
{
    // An index out of range gives a null pointer, so a name that is not found gives one too.
    return index < _pages.size() ? _pages[index] : nullptr;
}

boost::shared_ptr<CGuiDialog> CGuiPageControl::GetPage(const std::string& name) const
{
    return GetPage(GetPageIndex(name));
}

void CGuiPageControl::OnParentChanged() { KeepPartsInStep(gui_impl::EOwnerChange::PARENT_CHANGED); }

void CGuiPageControl::OnDetached() { KeepPartsInStep(gui_impl::EOwnerChange::DETACHED); }

void CGuiPageControl::OnEnable() { KeepPartsInStep(gui_impl::EOwnerChange::ENABLED); }

void CGuiPageControl::OnDisable() { KeepPartsInStep(gui_impl::EOwnerChange::DISABLED); }

void CGuiPageControl::OnModalChanged() { KeepPartsInStep(gui_impl::EOwnerChange::MODAL_CHANGED); }

void CGuiPageControl::KeepPartsInStep(gui_impl::EOwnerChange change)
{
    // The visitor handed to keep_in_step is applied to every page in order.
    gui_impl::keep_in_step(*this, change, [this](auto visit) { ForEachPage(visit); });
}

} // namespace ovra
