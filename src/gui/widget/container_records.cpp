// The container's records of the child that takes all input (modal), the child under the
// mouse (hovered) and the child with the keyboard focus.

#include "gui/widget/widget_container.h"

namespace ovra {

void AWidgetContainer::SetModalChild(AWidget* child)
{
    // The higher order, or the earlier of equal orders, keeps the input.
    if (_modal_child && _modal_child->GetOrder() >= child->GetOrder())
        return;
    if (_modal_child)
        _modal_child->SaveFocus();
    else
        SaveFocus();
    const bool was_modal = IsModal();
    _modal_child = child;
    if (!was_modal) {
        // A modal child makes the whole branch modal up to the root.
        if (IsVisible() && _parent)
            _parent->SetModalChild(this);
        OnModalChanged();
    }
    if (_captured_child)
        _captured_child->ReleaseCapture();
    if (_hovered_child && _hovered_child != child)
        _hovered_child->MouseLeave();
    if (_focused_child && _focused_child != child)
        _focused_child->KillFocus();
}

void AWidgetContainer::RemoveModalChild(AWidget* child)
{
    if (child != _modal_child)
        return;
    _modal_child = nullptr;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        AWidget* candidate = it->get();
        if (candidate != child && candidate->IsModal() && candidate->IsVisible()) {
            _modal_child = candidate;
            break;
        }
    }
    if (!IsModal()) {
        if (IsVisible() && _parent)
            _parent->RemoveModalChild(this);
        OnModalChanged();
    }
    if (child == _focused_child)
        child->KillFocus();
}

void AWidgetContainer::UpdateModalChild(AWidget* child)
{
    if (!child->IsModal())
        RemoveModalChild(child);
    else if (child->IsVisible())
        SetModalChild(child);
}

void AWidgetContainer::SetHoveredChild(AWidget* child)
{
    if (_hovered_child && _hovered_child != child)
        _hovered_child->MouseLeave();
    _hovered_child = child;
    _hover_time = 0.0f;
    MouseEnter();
}

AWidget* AWidgetContainer::NextFocusable(int32_t direction) const
{
    const auto focusable = [](const AWidget* child) {
        return child->GetKeyboardMode() == KEYBOARD_FOCUSABLE && child->IsActive();
    };
    const int32_t count = ChildCount();
    const int32_t step = direction > 0 ? 1 : -1;
    const int32_t focused_at = _focused_child ? PositionOf(_focused_child) : -1;
    if (focused_at < 0) {
        for (int32_t i = 0; i < count; ++i) {
            AWidget* child = _children[step > 0 ? i : count - 1 - i].get();
            if (focusable(child))
                return child;
        }
        return nullptr;
    }
    // Round from the child after the focused one, wrapping at the ends.
    for (int32_t i = 1; i < count; ++i) {
        AWidget* child = _children[(focused_at + step * i + count) % count].get();
        if (focusable(child))
            return child;
    }
    return _focused_child->IsActive() ? _focused_child : nullptr;
}

void AWidgetContainer::MoveFocus(int32_t direction)
{
    AWidget* target = direction == 0 ? _focused_child : NextFocusable(direction);
    if (target == _focused_child)
        return;
    if (_focused_child)
        _focused_child->KillFocus();
    if (target)
        target->SetFocus();
}

} // namespace ovra
