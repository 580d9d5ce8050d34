/*
 * Keeps a container's children in a vector sorted by order and, for children with an id, a map
 * from id to child. It also records the modal, focused, hovered and captured child, a focus to
 * restore, and the highest keyboard and mouse modes among the children. AddChild, RemoveChild,
 * SortChildren and RemoveAllChildren keep these in step and tell any walk in progress (_walks) how
 * positions moved, so iteration survives changes made from inside it. Moves, focus, hover and
 * capture changes go to the children before the container handles its own.
 */
#include "gui/widget/widget_container.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ovra {
namespace {

bool order_less(const AWidgetContainer::child_ptr& a, const AWidgetContainer::child_ptr& b)
{
    return a->GetOrder() < b->GetOrder();
}

} // namespace

// Containers start hidden. The tree modes start from the container's own modes and rise as
// children are added.
AWidgetContainer::AWidgetContainer(int32_t keyboard_mode)
    : AWidget(keyboard_mode, MOUSE_TAKES, WIDGET_HIDDEN), _tree_keyboard_mode(_keyboard_mode),
      _tree_mouse_mode(_mouse_mode)
{
}

// A parent holds its children through shared pointers, so a container that is being destroyed
// has no parent left to leave; it only lets its children go.
AWidgetContainer::~AWidgetContainer() { RemoveAllChildren(); }

// Unlike the base, an unchanged position is not skipped. The delta is taken after OnMove may
// adjust x and y and before MoveTo, since it needs the old position. For example, a container at
// (10, 20) moved to (15, 20) gives delta (5, 0), and a child at (30, 40) goes to (35, 40).
void AWidgetContainer::SetPosition(float x, float y)
{
    if (!OnMove(&x, &y))
        return;
    const core::point delta(x - _position.x, y - _position.y);
    ForEachChild([&delta](const child_ptr& child) { child->MoveBy(delta); });
    MoveTo(x, y);
}

bool AWidgetContainer::HitTest(const core::point& p)
{
    if (!IsActive())
        return false;
    // A modal container takes the mouse wherever it is.
    if (IsModal() || IsInsideRect(p))
        return true;
    return std::any_of(_children.begin(), _children.end(),
                       [&p](const child_ptr& child) { return child->HitTest(p); });
}

// The child's focus ends first. The own-focus check is repeated because the child's hooks may
// already have ended this container's focus.
void AWidgetContainer::KillFocus()
{
    if (!_focused)
        return;
    if (_focused_child)
        _focused_child->KillFocus();
    if (_focused)
        KillOwnFocus();
}

void AWidgetContainer::MouseLeave()
{
    if (!_hovered)
        return;
    if (_hovered_child)
        _hovered_child->MouseLeave();
    LeaveOwnHover();
}

void AWidgetContainer::ReleaseCapture()
{
    // The child's release comes back up through this container.
    if (_captured_child)
        _captured_child->ReleaseCapture();
    else
        ReleaseOwnCapture();
}

// Only the first saved child is kept as the focus to restore; the save then goes on down through
// the focused child.
void AWidgetContainer::SaveFocus()
{
    if (!_focused_child)
        return;
    if (!_focus_to_restore)
        _focus_to_restore = _focused_child;
    _focused_child->SaveFocus();
}

bool AWidgetContainer::ContainsPointDeep(float x, float y)
{
    if (IsInsideRect(x, y))
        return true;
    return std::any_of(_children.begin(), _children.end(), [x, y](const child_ptr& child) {
        return child->IsVisible() && child->ContainsPoint(x, y);
    });
}

// When the container's own Update returns false, its children are not updated that frame.
bool AWidgetContainer::IUpdatableUpdate(float dt)
{
    if (_state == WIDGET_HIDDEN || !Update(dt))
        return false;
    UpdateChildren(dt);
    return UpdateAfterChildren(dt);
}

void AWidgetContainer::RenderContent()
{
    Render();
    RenderChildren();
    RenderAfterChildren();
}

void AWidgetContainer::UpdateChildren(float dt)
{
    ForEachChild([dt](const child_ptr& child) { child->IUpdatableUpdate(dt); });
}

void AWidgetContainer::RenderChildren()
{
    ForEachChild([](const child_ptr& child) { child->IRenderableRender(); });
}

int32_t AWidgetContainer::PositionOf(const AWidget* child) const
{
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [child](const child_ptr& c) { return c.get() == child; });
    return found == _children.end() ? -1 : static_cast<int32_t>(found - _children.begin());
}

// emplace does not replace an entry, so when two children share an id, the first one added stays
// in the map.
void AWidgetContainer::AddChild(const child_ptr& child)
{
    // After every child of a lower or equal order, so equal orders keep the order of adding.
    const auto at = std::upper_bound(_children.begin(), _children.end(), child, order_less);
    // For example, orders [0, 1, 1, 2] and a new child of order 1 give position 3.
    const int32_t position = static_cast<int32_t>(at - _children.begin());
    _children.insert(at, child);
    if (_walks)
        _walks->OnInserted(position, ChildCount());

    if (!child->GetId().empty())
        _children_by_id.emplace(child->GetId(), child);
    RaiseModes(*child);
    if (child->IsModal() && child->IsVisible())
        SetModalChild(child.get());
}

// Does nothing while RemoveAllChildren runs, since that path clears the records itself, and does
// nothing for a widget that is not a child.
void AWidgetContainer::RemoveChild(const child_ptr& child)
{
    if (_clearing)
        return;
    AWidget* const leaving = child.get();
    if (PositionOf(leaving) < 0)
        return;
    if (leaving->IsModal() || leaving == _modal_child)
        RemoveModalChild(leaving);

    // The modes are rebuilt only when the leaving child may be the one holding the highest mode.
    const bool held_keyboard = leaving->GetKeyboardMode() == _children_keyboard_mode &&
                               _children_keyboard_mode > KEYBOARD_NONE;
    const bool held_mouse =
        leaving->GetMouseMode() == _children_mouse_mode && _children_mouse_mode > MOUSE_NONE;
    if (held_keyboard || held_mouse)
        RecomputeModes(leaving);

    // Focus is first handed to the next child; it is killed only if it stays on the leaving child.
    if (leaving == _focused_child) {
        MoveFocus(+1);
        if (leaving == _focused_child)
            leaving->KillFocus();
    }
    if (leaving == _hovered_child)
        leaving->MouseLeave();
    if (leaving == _captured_child)
        leaving->ReleaseCapture();
    // Clears any record that still points at the child, whatever the hooks above did.
    ForgetChild(leaving);

    // The hooks above may have moved the child.
    const int32_t position = PositionOf(leaving);
    if (position >= 0) {
        _children.erase(_children.begin() + position);
        if (_walks)
            _walks->OnErased(position, ChildCount());
    }
    // Unmapped under the id the child has now, after any rename the hooks made.
    UnmapChild(leaving->GetId(), leaving);
}

// Children are removed from a copy, since each RemoveFromParent changes the list, and _clearing
// makes their calls back into RemoveChild return at once. Each record is cleared with exchange
// before its hook runs. By then the children have no parent, so those calls do not come back to
// this container.
void AWidgetContainer::RemoveAllChildren()
{
    _clearing = true;
    const std::vector<child_ptr> leaving = _children;
    for (const child_ptr& child : leaving)
        child->RemoveFromParent();

    _modal_child = nullptr;
    if (AWidget* focused = std::exchange(_focused_child, nullptr))
        focused->KillFocus();
    if (AWidget* captured = std::exchange(_captured_child, nullptr))
        captured->ReleaseCapture();
    if (AWidget* hovered = std::exchange(_hovered_child, nullptr))
        hovered->MouseLeave();
    _focus_to_restore = nullptr;
    ResetModes();

    _children.clear();
    _children_by_id.clear();
    if (_walks)
        _walks->OnCleared();
    _clearing = false;
}

void AWidgetContainer::RenameChild(const std::string& old_id, AWidget* child)
{
    UnmapChild(old_id, child);
    const int32_t position = PositionOf(child);
    if (!child->GetId().empty() && position >= 0)
        _children_by_id.emplace(child->GetId(), _children[position]);
}

// Removes the entry only when it points at this child, so removing a shadowed sibling leaves the
// entry alone.
void AWidgetContainer::UnmapChild(const std::string& id, const AWidget* child)
{
    if (id.empty())
        return;
    const auto entry = _children_by_id.find(id);
    if (entry == _children_by_id.end() || entry->second.get() != child)
        return;
    _children_by_id.erase(entry);
    // A sibling with the same id that was shadowed by this child takes its place.
    for (const child_ptr& other : _children) {
        if (other.get() != child && other->GetId() == id) {
            _children_by_id.emplace(id, other);
            break;
        }
    }
}

void AWidgetContainer::SortChildren()
{
    // from[i] is the old index of the child that ends at position i, and the stable sort keeps
    // equal orders in place. For example, orders [2, 0, 1] give from [1, 2, 0]. An increasing from
    // means nothing moved, so no walk is told.
    std::vector<int32_t> from(_children.size());
    std::iota(from.begin(), from.end(), 0);
    std::stable_sort(from.begin(), from.end(), [this](int32_t a, int32_t b) {
        return order_less(_children[static_cast<size_t>(a)], _children[static_cast<size_t>(b)]);
    });
    if (std::is_sorted(from.begin(), from.end()))
        return;
    std::vector<child_ptr> sorted;
    sorted.reserve(from.size());
    for (int32_t at : from)
        sorted.push_back(_children[static_cast<size_t>(at)]);
    _children.swap(sorted);
    // Walks in progress go on without skipping or repeating a child.
    if (_walks)
        _walks->OnReordered(from);
}

AWidgetContainer::child_ptr AWidgetContainer::FindChild(const std::string& id) const
{
    const auto entry = _children_by_id.find(id);
    return entry == _children_by_id.end() ? child_ptr() : entry->second;
}

// Reports an unknown id through core::report and still returns the empty pointer, which callers
// must check.
AWidgetContainer::child_ptr AWidgetContainer::GetChild(const std::string& id) const
{
    child_ptr child = FindChild(id);
    if (!child)
        core::report(core::report_crush, false, "src/gui/widget", __LINE__,
                     core::format("Widget '%s' not found in container '%s'!", id.c_str(),
                                  _id.c_str()));
    return child;
}

void AWidgetContainer::ForgetChild(const AWidget* child)
{
    for (AWidget** record :
         {&_modal_child, &_focused_child, &_hovered_child, &_captured_child, &_focus_to_restore}) {
        if (*record == child)
            *record = nullptr;
    }
}

void AWidgetContainer::ForgetFocusedChild(const AWidget* child)
{
    if (_focused_child == child)
        _focused_child = nullptr;
}

// The hover time restarts at 0 only when the recorded child is the one leaving.
void AWidgetContainer::ForgetHoveredChild(const AWidget* child)
{
    if (_hovered_child == child) {
        _hovered_child = nullptr;
        _hover_time = 0.0f;
    }
}

void AWidgetContainer::ForgetCapturedChild(const AWidget* child)
{
    if (_captured_child == child)
        _captured_child = nullptr;
}

void AWidgetContainer::ResetModes()
{
    _children_keyboard_mode = KEYBOARD_NONE;
    _children_mouse_mode = MOUSE_NONE;
    _tree_keyboard_mode = _keyboard_mode;
    _tree_mouse_mode = _mouse_mode;
}

// Modes compare as numbers. The children's mode is the highest among the children, and the tree
// mode is the higher of that and the container's own.
void AWidgetContainer::RaiseModes(const AWidget& child)
{
    if (child.GetKeyboardMode() > _children_keyboard_mode) {
        _children_keyboard_mode = child.GetKeyboardMode();
        _tree_keyboard_mode = std::max(_tree_keyboard_mode, _children_keyboard_mode);
    }
    if (child.GetMouseMode() > _children_mouse_mode) {
        _children_mouse_mode = child.GetMouseMode();
        _tree_mouse_mode = std::max(_tree_mouse_mode, _children_mouse_mode);
    }
}

// Rebuilds from scratch without the leaving child. The loop stops early once the modes reach
// KEYBOARD_FOCUSABLE and MOUSE_TAKES, which it treats as the top values.
void AWidgetContainer::RecomputeModes(const AWidget* leaving)
{
    ResetModes();
    for (const child_ptr& child : _children) {
        if (child.get() == leaving)
            continue;
        RaiseModes(*child);
        if (_children_keyboard_mode == KEYBOARD_FOCUSABLE && _children_mouse_mode == MOUSE_TAKES)
            break;
    }
}

} // namespace ovra
