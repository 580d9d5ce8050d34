#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ovra {

namespace gui_impl {
enum class EOwnerChange;
}

class CGuiDialog;

// "PAGECONTROL": pages, each a dialog built from a "Page" child of the control's description,
// of which one is shown at a time. The pages are not its children: they join the control's
// parent container beside it, so that they take input and draw as ordinary dialogs, and follow
// the control's enabled and modal state. A page's controls are placed relative to the page
// control. The control itself draws nothing and is never hit.
//
//   <Control type="PAGECONTROL" id="pages" left="100" top="50">
//     <Page id="sound"><Control .../></Page>
//     <Page id="video"><Control .../></Page>
//   </Control>
//
// A page control without pages is a broken description and stops the program.
class CGuiPageControl : public CGuiControl, public GuiControlCreator<CGuiPageControl> {
public:
    static constexpr uint32_t kNoPage = UINT32_MAX;

    CGuiPageControl(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiPageControl() override;

    // Hides the current page and shows the page at index; nothing for the current index or one
    // out of range.
    void SetPage(uint32_t index);
    void SetPageByName(const std::string& name);
    // kNoPage for an unknown name. Of pages with the same id, the later one has the name.
    uint32_t GetPageIndex(const std::string& name) const;
    // Without wrap, the last (first) page stays; with it, the first (last) page follows.
    void NextPage(bool wrap);
    void PrevPage(bool wrap);
    const boost::shared_ptr<CGuiDialog>& GetCurrentPage() const { return _current_page; }
    uint32_t GetCurrentIndex() const { return _current; }
    uint32_t GetPageCount() const { return static_cast<uint32_t>(_pages.size()); }
    // Empty out of range or for an unknown name.
    boost::shared_ptr<CGuiDialog> GetPage(uint32_t index) const;
    boost::shared_ptr<CGuiDialog> GetPage(const std::string& name) const;

    void OnParentChanged() override;
    void OnDetached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnModalChanged() override;
    bool IsPointInside(float, float) override { return false; }
    bool OnMove(float*, float*) override { return true; }
    bool Update(float) override { return false; }
    void Render() override {}

private:
    void KeepPartsInStep(gui_impl::EOwnerChange change);
    void LoadPages(const CXmlNode& node);
    template <class Operation>
    void ForEachPage(Operation operation);

    std::vector<boost::shared_ptr<CGuiDialog>> _pages;
    std::map<std::string, uint32_t> _page_index;
    boost::shared_ptr<CGuiDialog> _current_page;
    uint32_t _current = kNoPage;
};

} // namespace ovra
