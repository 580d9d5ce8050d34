#pragma once

#include "core/geometry.h"
#include "engine/controls.h"
#include "gui/controls/control.h"
#include "gui/controls/event_receiver.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {

namespace gui_impl {
enum class EOwnerChange;
}

class AGuiBaseButton;
struct SGuiButtonDesc;
struct SGuiGlyphDesc;

// "BUTTONGROUP": a list of items shown as buttons (of "button_kind", captioned) or glyphs (of
// "glyph_kind") in a row or column, at most one of them selected, like radio buttons. Items are
// placed at their own "left" and "top", or "step" after the one before (the first at the
// group's place), and close up when one goes. The group hears its item buttons: one that goes
// down selects its item; the group's receiver hears every change of the selection. The item
// buttons join the group's parent container beside it and follow its enabled and modal state.
// With "rows" the group shows that many items at once, from the first shown one on, each step
// after the group's place; it scrolls to bring a selected item into view.
//
//   <Control type="BUTTONGROUP" id="profiles" left="100" top="100" button_kind="item"
//            step="0, 40" max_items="8" rows="4" caption="FORMAT" select_always="true">
//     <Item caption="NAME_1"/><Item caption="NAME_2" left="300" top="100" button_kind="wide"/>
//   </Control>
class CGuiButtonGroup : public CGuiControl,
                        public IGuiEventReceiver,
                        public GuiControlCreator<CGuiButtonGroup> {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Item {
        core::point position; // no number (NaN) in a coordinate: placed automatically
        std::string caption;
        int32_t key = -1;
        boost::shared_ptr<AGuiBaseButton> button;
    };

    CGuiButtonGroup(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiButtonGroup() override;

    // The new item's key, unique in the group, or -1 when the group is full. Without kinds the
    // group's apply.
    int32_t InsertItem(uint32_t index, float x, float y, const std::string& caption,
                       const SGuiButtonDesc* button_kind, const SGuiGlyphDesc* glyph_kind);
    int32_t AddItem(const std::string& caption);
    bool HasItem(const std::string& caption) const;
    bool RemoveAt(uint32_t index);
    bool RemoveItem(int32_t key);
    void RemoveAll();
    bool Select(uint32_t index);
    bool SelectByCaption(const std::string& caption);
    int32_t GetSelectedKey() const;
    std::string GetSelectedCaption() const;
    uint32_t GetSelectedIndex() const { return _selected; }
    const std::vector<Item>& GetItems() const { return _items; }
    // kNone when the group has no limit.
    uint32_t GetMaxItems() const { return _max_items; }
    // The items shown at once; kNone when the group shows all.
    uint32_t GetRows() const { return _rows; }
    uint32_t GetFirstShown() const { return _first; }
    // How far each automatic item stands from the one before.
    const core::point& GetStep() const { return _step; }
    // Shows the items from first on, as far as there are items to fill the rows.
    void ScrollTo(uint32_t first);
    // Tells the receiver the selected key and caption, or -1 and "" without a selection.
    void NotifySelection();

    void OnButtonDown(AGuiBaseButton* button) override;

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnParentChanged() override;
    void OnDetached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnModalChanged() override;
    bool Update(float) override { return true; }
    void Render() override {}

private:
    void KeepPartsInStep(gui_impl::EOwnerChange change);
    void Load(const CXmlNode& node);
    void LoadItems(const CXmlNode& node);
    // Where the item at index stands: its own coordinates where they are numbers, else step
    // after the item before, or the group's place for the first.
    core::point PlaceOf(size_t index, const core::point& own) const;
    void Relayout(size_t from);
    // Moves the window of shown items just far enough that the item at index is in it.
    void BringIntoView(uint32_t index);
    bool IsShown(size_t index) const;
    template <class Operation>
    void ForEachButton(Operation operation);

    const SGuiButtonDesc* _button_kind = nullptr;
    const SGuiGlyphDesc* _glyph_kind = nullptr;
    core::point _step;
    uint32_t _max_items = kNone;
    uint32_t _rows = kNone;
    uint32_t _first = 0;
    std::string _caption_format = "%s";
    std::vector<Item> _items;
    uint32_t _selected = kNone;
    int32_t _last_key = -1;
    bool _select_always = false;
};

} // namespace ovra
