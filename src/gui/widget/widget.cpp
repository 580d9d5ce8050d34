/*
 * Implements the widget base: position and size, a show state that can pass through showing and
 * hiding transitions, enabled and modal flags, and focus, hover and capture flags. A widget with a
 * parent reports each change of these to the parent container, which records its focused, hovered,
 * captured and modal child. A widget without a parent clears its own input flags instead. Show and
 * Hide may begin transitions that FinishShowing and FinishHiding end.
 */
#include "gui/widget/widget.h"

#include "gui/widget/widget_container.h"

namespace ovra {

AWidget::AWidget(int32_t keyboard_mode, int32_t mouse_mode, int32_t initial_state)
    : _keyboard_mode(keyboard_mode), _mouse_mode(mouse_mode), _state(initial_state)
{
}

// A parent holds its children through shared pointers, so a widget that is being destroyed
// has no parent left to leave.
AWidget::~AWidget() = default;

bool AWidget::OnMove(float*, float*) { return true; }

bool AWidget::IsPointInside(float x, float y) { return core::rect(_position, _size).Contains({x, y}); }

// Setting the same position does nothing. OnMove may change x and y through the pointers, or
// refuse the move by returning false.
void AWidget::SetPosition(float x, float y)
{
    if (x == _position.x && y == _position.y)
        return;
    if (OnMove(&x, &y))
        MoveTo(x, y);
}

bool AWidget::IsActiveInTree() const { return IsActive() && (!_parent || _parent->IsActiveInTree()); }

// Only a fully shown widget is hit; one that is still showing or hiding is not.
bool AWidget::HitTest(const core::point& p) { return _state == WIDGET_SHOWN && ContainsPoint(p); }

std::string AWidget::GetDebugInfo(const CXmlNode&) const { return {}; }

// Showing and hiding widgets still update; only a hidden one is skipped.
bool AWidget::IUpdatableUpdate(float dt)
{
    if (_state == WIDGET_HIDDEN)
        return false;
    return Update(dt);
}

void AWidget::IRenderableRender()
{
    if (_state == WIDGET_HIDDEN)
        return;
    BeginRender();
    // BeginRender may have hidden the widget.
    if (_state == WIDGET_HIDDEN)
        return;
    RenderContent();
    EndRender();
}

void AWidget::SetId(const std::string& id)
{
    // The old id is kept so the parent can drop its map entry under it.
    const std::string old_id = _id;
    _id = id;
    if (_parent)
        _parent->RenameChild(old_id, this);
}

void AWidget::SetOrder(int32_t order)
{
    _order = order;
    if (_parent)
        _parent->SortChildren();
}

void AWidget::MoveTo(float x, float y) { _position.Set(x, y); }

// Goes through SetPosition, so OnMove and any container override apply; MoveTo only stores the
// point.
void AWidget::MoveBy(const core::point& delta) { SetPosition(_position.x + delta.x, _position.y + delta.y); }

void AWidget::SetSize(float width, float height) { _size.Set(width, height); }

// With no parent before, the widget clears its own input flags; with one, RemoveFromParent has the
// parent clear them. AddChild gets the shared self, so the new parent co-owns the widget.
void AWidget::SetParent(AWidgetContainer* parent)
{
    if (parent == _parent)
        return;
    // Leaving the old parent may drop the last owner of this widget before the call ends.
    const boost::shared_ptr<AWidget> self = SharedSelf();
    if (_parent)
        RemoveFromParent();
    else
        DropInputFlags();
    _parent = parent;
    if (_parent)
        _parent->AddChild(self);
    OnParentChanged();
}

void AWidget::RemoveFromParent()
{
    if (!_parent)
        return;
    const boost::shared_ptr<AWidget> self = SharedSelf();
    _parent->RemoveChild(self);
    _parent = nullptr;
    OnDetached();
}

void AWidget::AfterShowInParent()
{
    if (_parent && IsModal() && IsVisible())
        _parent->SetModalChild(this);
}

void AWidget::AfterHideInParent()
{
    if (!_parent) {
        DropInputFlags();
        return;
    }
    SaveFocus();
    if (IsModal())
        _parent->RemoveModalChild(this);
}

void AWidget::DropInputFlags()
{
    if (_focused)
        KillFocus();
    if (_hovered)
        MouseLeave();
}

// Acts on hidden or hiding widgets. If BeginShowTransition starts a transition, the state stays
// showing until FinishShowing, which does not call OnShow again.
void AWidget::Show()
{
    if (_state != WIDGET_HIDDEN && _state != WIDGET_HIDING)
        return;
    _state = BeginShowTransition() ? WIDGET_SHOWING : WIDGET_SHOWN;
    OnShow();
    AfterShowInParent();
}

void AWidget::ShowNow()
{
    if (_state == WIDGET_SHOWN)
        return;
    _state = WIDGET_SHOWN;
    OnShow();
    AfterShowInParent();
}

void AWidget::FinishShowing()
{
    if (_state != WIDGET_SHOWING)
        return;
    _state = WIDGET_SHOWN;
    AfterShowInParent();
}

// Acts only on a shown widget, so Hide during a show transition is ignored, while HideNow works
// from any state. While hiding, only the focus is saved; the modal record is dropped when
// FinishHiding ends the transition.
void AWidget::Hide()
{
    if (_state != WIDGET_SHOWN)
        return;
    _state = BeginHideTransition() ? WIDGET_HIDING : WIDGET_HIDDEN;
    OnHide();
    if (!_parent)
        DropInputFlags();
    else if (_state == WIDGET_HIDDEN)
        AfterHideInParent();
    else if (_state == WIDGET_HIDING)
        SaveFocus();
}

void AWidget::HideNow()
{
    if (_state == WIDGET_HIDDEN)
        return;
    _state = WIDGET_HIDDEN;
    OnHide();
    AfterHideInParent();
}

void AWidget::FinishHiding()
{
    if (_state != WIDGET_HIDING)
        return;
    _state = WIDGET_HIDDEN;
    if (_parent)
        AfterHideInParent();
}

void AWidget::Enable()
{
    if (_enabled)
        return;
    _enabled = true;
    OnEnable();
}

void AWidget::Disable()
{
    if (!_enabled)
        return;
    _enabled = false;
    OnDisable();
    // A parent stops routing input to an inactive child and clears the flags itself.
    if (!_parent)
        DropInputFlags();
}

// Turning modal on tells the parent before the hook runs; turning it off runs the hook before the
// parent is told.
void AWidget::SetModal(bool modal)
{
    if (modal == _modal)
        return;
    _modal = modal;
    if (modal) {
        if (_parent)
            _parent->UpdateModalChild(this);
        OnModalChanged();
    } else {
        OnModalChanged();
        if (_parent)
            _parent->UpdateModalChild(this);
    }
}

// Only an active, focusable widget takes focus. The sibling that had it loses it, and the parent
// is asked to take focus too, which repeats up the tree.
void AWidget::SetFocus()
{
    if (_focused || GetKeyboardMode() != KEYBOARD_FOCUSABLE || !IsActive())
        return;
    _focused = true;
    if (_parent) {
        AWidget* previous = _parent->GetFocusedChild();
        if (previous && previous != this)
            previous->KillFocus();
        _parent->SetFocusedChild(this);
        _parent->SetFocus();
    }
    OnFocus();
}

void AWidget::KillFocus()
{
    if (_focused)
        KillOwnFocus();
}

// Split from KillFocus so a container can end its focused child's focus first and then its own.
void AWidget::KillOwnFocus()
{
    _focused = false;
    OnKillFocus();
    if (_parent)
        _parent->ForgetFocusedChild(this);
}

void AWidget::MouseEnter()
{
    if (_hovered || GetMouseMode() == MOUSE_NONE || !IsActive())
        return;
    _hovered = true;
    if (_parent)
        _parent->SetHoveredChild(this);
    OnMouseEnter();
}

void AWidget::MouseLeave()
{
    if (_hovered)
        LeaveOwnHover();
}

void AWidget::LeaveOwnHover()
{
    _hovered = false;
    OnMouseLeave();
    if (_parent)
        _parent->ForgetHoveredChild(this);
}

void AWidget::MouseHold()
{
    if (_hovered)
        OnMouseHold();
}

// With a parent, only the child the parent records as captured is released; without a parent the
// release always runs.
void AWidget::ReleaseCapture()
{
    if (_parent && _parent->GetCapturedChild() != this)
        return;
    ReleaseOwnCapture();
}

void AWidget::ReleaseOwnCapture()
{
    OnCaptureReleased();
    // The release climbs: a container holds the capture for as long as one of its children does.
    if (_parent && _parent->GetCapturedChild() == this) {
        _parent->ForgetCapturedChild(this);
        _parent->ReleaseCapture();
    }
}

} // namespace ovra
