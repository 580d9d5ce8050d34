/*
 * Lays out and manages a set of buttons that act as one choice. Items come from the node's Item
 * elements or from AddItem and InsertItem, and each keeps its asked position, its caption, a key
 * unique in the group and its button. The group is the receiver of every button it makes, so a
 * latching press reaches OnButtonDown and becomes a selection through Select, which raises the old
 * item and reports the key and caption to the group's receiver. PlaceOf and Relayout chain
 * positions from the previous item by the step or, with rows set, build a scrolling window
 * starting at _first.
 */
#include "gui/controls/button_group.h"

#include "core/accessors.h"
#include "engine/locale.h"
#include "gui/controls/base_button.h"
#include "gui/controls/button.h"
#include "gui/controls/glyph.h"
#include "kernel/log.h"
#include "resources/gui_cache.h"
#include "gui/controls/sibling_parts.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovra {
namespace {

// NaN marks a coordinate that the layout chooses; PlaceOf tests for it with isnan, and OnMove
// leaves it NaN.
constexpr float kAutomatic = std::numeric_limits<float>::quiet_NaN();

std::string locale_text(const std::string& alias)
{
    // Without a locale the alias itself is shown.
    return engine::locale.IsValid() ? engine::locale->GetText(alias) : alias;
}

} // namespace

CGuiButtonGroup::CGuiButtonGroup(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
    Load(node);
}

CGuiButtonGroup::~CGuiButtonGroup() = default;

void CGuiButtonGroup::Load(const CXmlNode& node)
{
    // A button kind wins over a glyph kind; the glyph kind is looked up only when button_kind is
    // empty.
    if (resources::gui_cache.IsValid()) {
        const std::string button_kind = node.GetString("button_kind");
        if (button_kind.empty())
            _glyph_kind = resources::gui_cache->GetGlyph(node.GetString("glyph_kind").c_str());
        else
            _button_kind = resources::gui_cache->GetButton(button_kind.c_str());
    }
    // Without either kind, a warning is logged and no items are loaded.
    if (!CheckKindSet(_button_kind ? static_cast<const void*>(_button_kind) : _glyph_kind,
                      "ButtonGroup '%s': button kind is not set. Control ignored."))
        return;
    if (const std::string caption = node.GetString("caption"); !caption.empty())
        _caption_format = locale_text(caption);
    // A missing value of -1, cast to unsigned, becomes the largest uint32_t, so without max_items
    // the item count is not capped in practice.
    _max_items = static_cast<uint32_t>(node.GetInt("max_items", -1));
    // rows defaults the same way; PlaceOf, IsShown and the scrolling methods compare it with kNone
    // to decide whether the group scrolls.
    _rows = static_cast<uint32_t>(node.GetInt("rows", -1));
    _step = node.GetPoint("step", core::point());
    _select_always = node.GetBool("select_always", false);
    LoadItems(node);
}

void CGuiButtonGroup::LoadItems(const CXmlNode& node)
{
    const CXmlNodeList items = node.SelectNodes("Item");
    uint32_t count = items.GetCount();
    // Items beyond max_items are dropped with a warning; for example, 7 items with max_items 5
    // leave 2 ignored.
    if (count > _max_items) {
        if (kernel::log.IsValid())
            kernel::log->Warning("ButtonGroup '%s': number of items (%i) is greater than "
                                 "max_items (%i). %i items ignored",
                                 _id.c_str(), static_cast<int>(count),
                                 static_cast<int>(_max_items),
                                 static_cast<int>(count - _max_items));
        count = _max_items;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const CXmlNode item = items.GetItem(i);
        std::string caption = item.GetString("caption");
        if (!caption.empty())
            caption = locale_text(caption);
        const SGuiButtonDesc* button_kind = nullptr;
        const SGuiGlyphDesc* glyph_kind = nullptr;
        // An item's own kind name is looked up both as a button kind and as a glyph kind;
        // InsertItem prefers the button kind and falls back to the group's kinds when neither
        // exists.
        if (const std::string kind = item.GetString("button_kind");
            !kind.empty() && resources::gui_cache.IsValid()) {
            button_kind = resources::gui_cache->GetButton(kind.c_str());
            glyph_kind = resources::gui_cache->GetGlyph(kind.c_str());
        }
        InsertItem(i, item.GetFloat("left", kAutomatic), item.GetFloat("top", kAutomatic),
                   caption, button_kind, glyph_kind);
    }
}

core::point CGuiButtonGroup::PlaceOf(size_t index, const core::point& own) const
{
    // In a scrolling group the place counts from the group's position by the item's distance from
    // _first; step (0, 30), _first 2 and index 5 put it 90 lower, and items above the window get
    // negative offsets. Otherwise each item follows the previous one by step, and the first sits
    // at the group's position.
    core::point automatic = _position;
    if (_rows != kNone) {
        const float rows_down = static_cast<float>(index) - static_cast<float>(_first);
        automatic = automatic + core::point(_step.x * rows_down, _step.y * rows_down);
    } else if (index > 0) {
        automatic = _items[index - 1].button->GetPosition() + _step;
    }
    // On each axis, a coordinate the item gave itself wins over the automatic one.
    return {std::isnan(own.x) ? automatic.x : own.x, std::isnan(own.y) ? automatic.y : own.y};
}

bool CGuiButtonGroup::IsShown(size_t index) const
{
    // Without rows every item shows; with rows only the indices from _first to _first + rows - 1
    // show.
    return _rows == kNone || (index >= _first && index - _first < _rows);
}

void CGuiButtonGroup::Relayout(size_t from)
{
    // A scrolling group lays every item out: the window decides which ones show.
    if (_rows != kNone)
        from = 0;
    // In a chained group each item depends on the one before it, so only items from the change
    // onward are placed again.
    for (size_t i = from; i < _items.size(); ++i) {
        const core::point place = PlaceOf(i, _items[i].position);
        AGuiBaseButton& button = *_items[i].button;
        button.SetPosition(place.x, place.y);
        if (!IsShown(i) && button.IsVisible())
            button.HideNow();
        else if (IsShown(i) && !button.IsVisible())
            button.ShowNow();
    }
}

void CGuiButtonGroup::ScrollTo(uint32_t first)
{
    if (_rows == kNone)
        return;
    // The window never starts so late that it would not be full: 10 items with 4 rows allow a
    // first row of at most 6.
    const size_t last_first = _items.size() > _rows ? _items.size() - _rows : 0;
    _first = static_cast<uint32_t>(std::min<size_t>(first, last_first));
    Relayout(0);
}

void CGuiButtonGroup::BringIntoView(uint32_t index)
{
    if (_rows == kNone || IsShown(index))
        return;
    // An item above the window becomes its first row, and one below becomes its last: index 9 with
    // 4 rows makes _first 6.
    ScrollTo(index < _first ? index : index - _rows + 1);
}

int32_t CGuiButtonGroup::InsertItem(uint32_t index, float x, float y, const std::string& caption,
                                    const SGuiButtonDesc* button_kind,
                                    const SGuiGlyphDesc* glyph_kind)
{
    // A full group refuses the item and returns -1.
    if (_items.size() >= _max_items)
        return -1;
    if (!button_kind && !glyph_kind) {
        button_kind = _button_kind;
        glyph_kind = _glyph_kind;
    }
    // Any index past the end, such as the one AddItem passes, appends.
    index = std::min(index, static_cast<uint32_t>(_items.size()));
    // Keys increase and skip -1, which GetSelectedKey uses for no selection, and skip any key
    // still in use.
    do
        ++_last_key;
    while (_last_key == -1 || std::any_of(_items.begin(), _items.end(), [this](const Item& item) {
               return item.key == _last_key;
           }));

    const core::point own(x, y);
    const core::point place = PlaceOf(index, own);
    boost::shared_ptr<AGuiBaseButton> button;
    if (button_kind) {
        // The group's caption format becomes the button's text and the item's caption is set as
        // its parameter; the group itself is the button's receiver.
        auto captioned =
            boost::make_shared<CGuiButton>(_caption_format, *button_kind, place.x, place.y, this);
        if (captioned->GetCaption())
            captioned->GetCaption()->SetParam(caption);
        button = captioned;
    } else {
        button = boost::make_shared<CGuiGlyph>(glyph_kind, place.x, place.y, this, 0.0f, 0.0f);
    }
    // Item buttons share the group's parent rather than being children of the group.
    button->SetParent(_parent);
    _items.insert(_items.begin() + index, Item{own, caption, _last_key, button});
    Relayout(index);
    // With select_always, the first item is selected as soon as it arrives.
    if (_items.size() == 1 && _select_always)
        Select(0);
    return _items[index].key;
}

int32_t CGuiButtonGroup::AddItem(const std::string& caption)
{
    return InsertItem(kNone, kAutomatic, kAutomatic, caption, nullptr, nullptr);
}

bool CGuiButtonGroup::HasItem(const std::string& caption) const
{
    return std::any_of(_items.begin(), _items.end(),
                       [&caption](const Item& item) { return item.caption == caption; });
}

bool CGuiButtonGroup::Select(uint32_t index)
{
    if (index >= _items.size())
        return false;
    // Selecting the current item again neither presses it again nor notifies.
    if (index == _selected)
        return true;
    // The old item is raised through SetDown, which sends its release and OnButtonUp, plus a click
    // if the pointer is over it.
    if (_selected < _items.size())
        _items[_selected].button->SetDown(false, true);
    // _selected is set before the new press, so the OnButtonDown that the press causes finds the
    // item already selected and returns at once.
    _selected = index;
    BringIntoView(index);
    // The group hears the press as OnButtonDown of an item already selected.
    _items[index].button->SetDown(true, true);
    NotifySelection();
    return true;
}

bool CGuiButtonGroup::SelectByCaption(const std::string& caption)
{
    const auto found = std::find_if(_items.begin(), _items.end(), [&caption](const Item& item) {
        return item.caption == caption;
    });
    // The first item with that caption is chosen.
    if (found != _items.end())
        return Select(static_cast<uint32_t>(found - _items.begin()));
    if (kernel::log.IsValid())
        kernel::log->Warning(
            "ButtonGroup '%s': select item - caption(%s) does not exist, selection ignored.",
            _id.c_str(), caption.c_str());
    return false;
}

bool CGuiButtonGroup::RemoveAt(uint32_t index)
{
    if (index >= _items.size())
        return false;
    // The button leaves its parent before its item is erased.
    _items[index].button->RemoveFromParent();
    _items.erase(_items.begin() + index);
    if (_rows != kNone)
        ScrollTo(_first); // the window closes up from below when the last items went
    else
        Relayout(index);
    if (_selected == index) {
        _selected = kNone;
        // With select_always, the item that took the removed one's place is selected next, or the
        // first item when the last one was removed.
        if (_select_always && !_items.empty())
            Select(index < _items.size() ? index : 0);
    } else if (_selected != kNone && _selected > index) {
        // The same item stays selected and pressed; only its place in the list moved.
        --_selected;
        NotifySelection();
    }
    return true;
}

bool CGuiButtonGroup::RemoveItem(int32_t key)
{
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [key](const Item& item) { return item.key == key; });
    if (found != _items.end())
        return RemoveAt(static_cast<uint32_t>(found - _items.begin()));
    if (kernel::log.IsValid())
        kernel::log->Warning("ButtonGroup '%s': remove item - key(%u) does not exist.",
                             _id.c_str(), static_cast<unsigned>(key));
    return false;
}

void CGuiButtonGroup::RemoveAll()
{
    // The receiver hears the cleared selection, key -1 and an empty caption, before the buttons
    // go.
    const bool had_selection = _selected != kNone;
    _selected = kNone;
    if (had_selection)
        NotifySelection();
    ForEachButton([](AGuiBaseButton& button) { button.RemoveFromParent(); });
    _items.clear();
    // The scroll window starts again at the top for later items.
    _first = 0;
}

int32_t CGuiButtonGroup::GetSelectedKey() const
{
    // Returns -1 when nothing is selected.
    return _selected < _items.size() ? _items[_selected].key : -1;
}

std::string CGuiButtonGroup::GetSelectedCaption() const
{
    return _selected < _items.size() ? _items[_selected].caption : std::string();
}

void CGuiButtonGroup::NotifySelection()
{
    if (_receiver)
        _receiver->OnGroupSelectionChanged(this, GetSelectedKey(), GetSelectedCaption());
}

void CGuiButtonGroup::OnButtonDown(AGuiBaseButton* button)
{
    const auto found = std::find_if(_items.begin(), _items.end(), [button](const Item& item) {
        return item.button.get() == button;
    });
    // A press from a button the group did not make is ignored.
    if (found != _items.end())
        Select(static_cast<uint32_t>(found - _items.begin()));
}

template <class Operation>
void CGuiButtonGroup::ForEachButton(Operation operation)
{
    for (const Item& item : _items)
        operation(*item.button);
}

bool CGuiButtonGroup::OnMove(float* x, float* y)
{
    const core::point delta(*x - _position.x, *y - _position.y);
    for (Item& item : _items) {
        item.button->SetPosition(item.button->GetLeft() + delta.x, item.button->GetTop() + delta.y);
        // Asked positions move too; NaN plus the delta stays NaN, so automatic coordinates stay
        // automatic.
        item.position = item.position + delta;
    }
    return true;
}

bool CGuiButtonGroup::IsPointInside(float x, float y)
{
    // The group takes the pointer only over one of its buttons, not over the space between them.
    return std::any_of(_items.begin(), _items.end(),
                       [x, y](const Item& item) { return item.button->ContainsPoint(x, y); });
}

void CGuiButtonGroup::OnParentChanged() { KeepPartsInStep(gui_impl::EOwnerChange::PARENT_CHANGED); }

void CGuiButtonGroup::OnDetached() { KeepPartsInStep(gui_impl::EOwnerChange::DETACHED); }

void CGuiButtonGroup::OnEnable() { KeepPartsInStep(gui_impl::EOwnerChange::ENABLED); }

void CGuiButtonGroup::OnDisable() { KeepPartsInStep(gui_impl::EOwnerChange::DISABLED); }

void CGuiButtonGroup::OnModalChanged() { KeepPartsInStep(gui_impl::EOwnerChange::MODAL_CHANGED); }

void CGuiButtonGroup::KeepPartsInStep(gui_impl::EOwnerChange change)
{
    // Each owner change is handed to gui_impl::keep_in_step with a visitor over every item button.
    gui_impl::keep_in_step(*this, change, [this](auto visit) { ForEachButton(visit); });
}

} // namespace ovra
