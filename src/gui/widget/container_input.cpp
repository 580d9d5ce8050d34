// How a container hands the frame's keyboard and mouse input to its children.

#include "gui/widget/widget_container.h"

#include "core/accessors.h"
#include "gui/widget/cursor_point.h"
#include "kernel/input.h"

#include <algorithm>

namespace ovra {
namespace {

enum EFocusKeys : int32_t { FOCUS_TAB = 1, FOCUS_LEFT_RIGHT = 2, FOCUS_UP_DOWN = 3 };
enum EScanCode : int {
    KEY_TAB = 15,
    KEY_UP = 200,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208,
};

// -1 when the back key went down, +1 for the forward key, else 0.
int32_t key_direction(IKeyboard& keyboard, int back_key, int forward_key)
{
    if (keyboard.IsPressed(back_key))
        return -1;
    return keyboard.IsPressed(forward_key) ? 1 : 0;
}

// The returned pointer keeps the child alive for the length of the call, even if the container
// drops its own reference meanwhile.
boost::shared_ptr<AWidget> hold(AWidget* child)
{
    return child ? child->shared_from_this() : boost::shared_ptr<AWidget>();
}

// The modal child that takes the container's input. One that hides is on its way out: the
// highest other modal child still shown takes the input, else none does and what the player
// sees under it takes it again, as under a closing dialog's dim.
AWidget* input_modal_child(const AWidgetContainer& container)
{
    AWidget* const modal = container.GetModalChild();
    if (!modal || !modal->IsHiding())
        return modal;
    const auto& children = container.GetChildren();
    const auto shown =
        std::find_if(children.rbegin(), children.rend(), [modal](const auto& child) {
            return child.get() != modal && child->IsModal() && child->IsVisible() &&
                   !child->IsHiding();
        });
    return shown == children.rend() ? nullptr : shown->get();
}

} // namespace

// Maps _focus_keys to a direction: Tab moves forward and Shift+Tab back, arrows move along their
// axis, and any other setting gives 0.
int32_t AWidgetContainer::FocusKeyDirection() const
{
    IKeyboard& keyboard = *kernel::keyboard.get();
    switch (_focus_keys) {
    case FOCUS_TAB:
        if (!keyboard.IsPressed(KEY_TAB))
            return 0;
        // Tab must be newly pressed, while Shift only has to be held.
        return keyboard.IsDown(KEY_SHIFT) ? -1 : 1;
    case FOCUS_LEFT_RIGHT: return key_direction(keyboard, KEY_LEFT, KEY_RIGHT);
    case FOCUS_UP_DOWN: return key_direction(keyboard, KEY_UP, KEY_DOWN);
    default: return 0;
    }
}

bool AWidgetContainer::ProcessKeyboard()
{
    // A modal child that takes input ends keyboard routing for the container this frame, whatever
    // it returns.
    if (AWidget* input_modal = input_modal_child(*this)) {
        const auto modal = hold(input_modal);
        // Input stays blocked while the modal child shows.
        if (!modal->IsActive())
            return false;
        // A focusable modal child takes the focus on the first frame it gets input without it.
        if (modal.get() != _focused_child && modal->GetKeyboardMode() == KEYBOARD_FOCUSABLE)
            modal->SetFocus();
        return modal->GetKeyboardMode() > KEYBOARD_NONE && modal->ProcessKeyboard();
    }

    // The focus saved when a modal child appeared is restored once. std::exchange clears the
    // record even when that widget is no longer active.
    if (AWidget* restore = std::exchange(_focus_to_restore, nullptr); restore && restore->IsActive())
        restore->SetFocus();

    if (_children_keyboard_mode == KEYBOARD_FOCUSABLE) {
        if (const int32_t direction = FocusKeyDirection(); direction != 0)
            MoveFocus(direction);
    }

    if (_focused_child) {
        // A focused child that went inactive passes focus on. The second check covers the case
        // where no child could take it.
        if (!_focused_child->IsActive())
            MoveFocus(+1);
        if (_focused_child)
            return hold(_focused_child)->ProcessKeyboard();
    }

    if (_children_keyboard_mode > KEYBOARD_NONE && !_children.empty()) {
        // Only children in KEYBOARD_UNFOCUSED mode, from the last to the first; the first that
        // reports handling ends the walk.
        CChildWalk walk(_walks, CChildWalk::BACKWARD, ChildCount());
        for (int32_t at = walk.Next(); at >= 0; at = walk.Next()) {
            const child_ptr child = _children[at];
            if (child->GetKeyboardMode() == KEYBOARD_UNFOCUSED && child->IsActive() &&
                child->ProcessKeyboard())
                return true;
        }
    }

    // The container's own keyboard handling comes last.
    return _keyboard_mode > KEYBOARD_NONE && AWidget::ProcessKeyboard();
}

void AWidgetContainer::AdvanceHoverTime(float dt)
{
    if (!_hovered_child)
        return;
    const float before = _hover_time;
    _hover_time += dt;
    // Fires once per rest: in the frame whose step first carries the time past the delay.
    const float delay = _hovered_child->GetMouseHoldDelay();
    // Example: with a delay of 0.5, a time going from 0.45 to 0.55 fires. The next frame starts at
    // 0.55, above the delay, and does not.
    if (before <= delay && _hover_time > delay)
        _hovered_child->MouseHold();
}

// The captured child gets the mouse even when the cursor is outside it. Enter and leave only track
// whether it is under the cursor.
bool AWidgetContainer::RouteCapturedMouse(float dt, const core::point& p)
{
    const auto captured = hold(_captured_child);
    if (captured->HitTest(p) && captured->IsActive()) {
        if (captured.get() != _hovered_child)
            captured->MouseEnter();
    } else if (captured.get() == _hovered_child) {
        captured->MouseLeave();
    }

    IMouse& mouse = *kernel::mouse.get();
    // A press outside ends the capture; that frame's input goes to no other child.
    if (_captured_child && mouse.IsAnyPressed() && !_captured_child->HitTest(p))
        _captured_child->ReleaseCapture();
    // When the capture ended above, the frame still counts as handled.
    const bool result = _captured_child ? hold(_captured_child)->ProcessMouse(dt) : true;
    // A capture lasts only while some button is held.
    if (_captured_child && !mouse.IsAnyDown())
        _captured_child->ReleaseCapture();
    return result;
}

bool AWidgetContainer::RouteModalMouse(float dt, const core::point& p)
{
    const auto modal = hold(input_modal_child(*this));
    // Outside the modal child, no other child gets the mouse and the call reports false.
    if (modal->GetMouseMode() > MOUSE_NONE && modal->HitTest(p) && modal->IsActive()) {
        if (modal.get() != _hovered_child)
            modal->MouseEnter();
        // A press on the modal child captures it for the following frames.
        if (kernel::mouse->IsAnyPressed())
            _captured_child = modal.get();
        AdvanceHoverTime(dt);
        return modal->ProcessMouse(dt);
    }
    if (_hovered_child)
        _hovered_child->MouseLeave();
    return false;
}

bool AWidgetContainer::RouteMouseUnderCursor(float dt, const core::point& p, bool& handled)
{
    child_ptr target;
    {
        // handled tells ProcessMouse whether a child took this frame's mouse; when it is false,
        // the container tries its own handling.
        CChildWalk walk(_walks, CChildWalk::BACKWARD, ChildCount());
        for (int32_t at = walk.Next(); at >= 0; at = walk.Next()) {
            // The top-most child under the cursor takes the mouse from those below, even when
            // it does not use it.
            if (_children[at]->HitTest(p)) {
                target = _children[at];
                break;
            }
        }
    }
    handled = false;
    // A top child that is inactive or not MOUSE_TAKES still hides the children below it.
    if (!target || !target->IsActive() || target->GetMouseMode() != MOUSE_TAKES)
        return false;

    if (target.get() != _hovered_child) {
        if (_hovered_child)
            _hovered_child->MouseLeave();
        target->MouseEnter();
    }
    // A press moves both capture and keyboard focus to the hovered child. A child in unfocused
    // mode only clears the old focus.
    if (kernel::mouse->IsAnyPressed()) {
        if (_captured_child && _captured_child != _hovered_child)
            _captured_child->ReleaseCapture();
        _captured_child = _hovered_child;
        if (_hovered_child && _hovered_child != _focused_child &&
            _hovered_child->GetKeyboardMode() > KEYBOARD_NONE) {
            if (_focused_child)
                _focused_child->KillFocus();
            if (_hovered_child->GetKeyboardMode() == KEYBOARD_FOCUSABLE)
                _hovered_child->SetFocus();
        }
    }
    if (!_hovered_child)
        return false;
    handled = true;
    AdvanceHoverTime(dt);
    return hold(_hovered_child)->ProcessMouse(dt);
}

bool AWidgetContainer::ProcessMouse(float dt)
{
    const core::point p = gui_impl::cursor_point();

    // An inactive captured child loses hover and capture, and routing goes on as if nothing had
    // been captured.
    if (_captured_child) {
        if (_captured_child->IsActive())
            return RouteCapturedMouse(dt, p);
        const auto captured = hold(_captured_child);
        if (captured.get() == _hovered_child)
            captured->MouseLeave();
        captured->ReleaseCapture();
    }

    if (input_modal_child(*this))
        return RouteModalMouse(dt, p);

    bool handled = false;
    const bool result = RouteMouseUnderCursor(dt, p, handled);
    if (handled)
        return result;

    if (_hovered_child)
        _hovered_child->MouseLeave();
    // A modal container takes its own mouse anywhere. Otherwise it takes it only inside its
    // rectangle while shown and enabled.
    const bool takes_own_mouse =
        _modal || (IsPointInside(p.x, p.y) && _state == WIDGET_SHOWN && _enabled);
    if (_mouse_mode > MOUSE_NONE && takes_own_mouse)
        return AWidget::ProcessMouse(dt);
    return false;
}

} // namespace ovra
