/*
 * Turns the system cursor and the SDL mouse device into the per-frame mouse state. Poll reads the
 * cursor in logical units, takes the delta from the previous poll, and reads the device's buttons
 * and wheel; between polls the getters only return stored values. The speed and button order start
 * from the system's and change only on the engine's side.
 */
#include "kernel/input/impl/dx8_mouse.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "kernel/graphics.h"
#include "os/os_mouse.h"

#include <algorithm>
#include <utility>

namespace ovra::kernel_impl {

namespace {

// Every speed is clamped to 1..20 wherever it is set, the system's included.
constexpr int min_speed = 1;
constexpr int max_speed = 20;

// Rounds half up for positive values and toward zero below, as the position always was.
int RoundCoordinate(float value) { return core::saturate_to_int(value + 0.5f); }

} // namespace

CDx8Mouse::CDx8Mouse(CSdlMouseDevice* device, WindowHandle window)
    : _device(device), _window(window)
{
    if (os::mouse.IsValid()) {
        _speed = _system_speed = std::clamp(os::mouse->GetMouseSpeed(), min_speed, max_speed);
        _swapped = _system_swapped = !os::mouse->IsButtonsNormal();
    }
    // Starting from the current cursor makes the first Poll's delta real movement, not the
    // distance from 0,0.
    const core::ipoint position = ReadCursor(_inside);
    _x = position.x;
    _y = position.y;
}

void CDx8Mouse::SetSpeed(int speed)
{
    // 0 means the system speed; for example 25 gives 20 and -3 gives 1.
    _speed = std::clamp(speed == 0 ? _system_speed : speed, min_speed, max_speed);
}

void CDx8Mouse::SetSwapButtons(bool swap)
{
    if (swap == _swapped)
        return;
    // Swapping both polls keeps the change of order from showing as a press or release.
    _buttons.Exchange(0, 1);
    _swapped = swap;
}

void CDx8Mouse::SetPosition(int x, int y)
{
    core::point screen(static_cast<float>(x), static_cast<float>(y));
    if (kernel::graphics.IsValid())
        screen = kernel::graphics->VirtualToScreen(screen.x, screen.y);
    if (os::mouse.IsValid())
        os::mouse->SetCursorPos(_window, {core::saturate_to_int(screen.x),
                                          core::saturate_to_int(screen.y)});
    _x = x;
    _y = y;
    // The jump to the new position is not reported as movement.
    _dx = _dy = 0;
}

core::point CDx8Mouse::GetPosition() const
{
    return {static_cast<float>(_x), static_cast<float>(_y)};
}

void CDx8Mouse::GetPosition(int& x, int& y) const
{
    x = _x;
    y = _y;
}

void CDx8Mouse::GetDelta(int& dx, int& dy) const
{
    dx = _dx;
    dy = _dy;
}

bool CDx8Mouse::IsPressed(int button) const
{
    return IsButton(button) && _buttons.IsPressed(static_cast<std::size_t>(button));
}

bool CDx8Mouse::IsReleased(int button) const
{
    return IsButton(button) && _buttons.IsReleased(static_cast<std::size_t>(button));
}

bool CDx8Mouse::IsDown(int button) const
{
    return IsButton(button) && _buttons.IsDown(static_cast<std::size_t>(button));
}

core::ipoint CDx8Mouse::ReadCursor(bool& inside) const
{
    inside = false;
    // Without the OS mouse the stored position comes back, so the delta stays 0.
    if (!os::mouse.IsValid())
        return {_x, _y};
    const core::ipoint client = os::mouse->GetCursorPos(_window, &inside);
    core::point logical(static_cast<float>(client.x), static_cast<float>(client.y));
    if (kernel::graphics.IsValid())
        logical = kernel::graphics->ScreenToVirtual(logical.x, logical.y);
    return {RoundCoordinate(logical.x), RoundCoordinate(logical.y)};
}

void CDx8Mouse::Poll()
{
    bool inside = false;
    const core::ipoint position = ReadCursor(inside);
    _dx = position.x - _x;
    _dy = position.y - _y;
    _x = position.x;
    _y = position.y;
    // The system's speed is only read, so that speed 0 can go back to it.
    if (inside && !_inside && os::mouse.IsValid())
        _system_speed = std::clamp(os::mouse->GetMouseSpeed(), min_speed, max_speed);
    _inside = inside;

    SMouseDeviceState state;
    if (_device && _device->Read(state)) {
        if (ExchangesButtons())
            std::swap(state.buttons[0], state.buttons[1]);
        _buttons.Advance(state.buttons);
        // Integer division: 240 gives 2, 60 gives 0 and -180 gives -1. The device's sum is reset
        // on each read, so any remainder is lost.
        _wheel = state.z / wheel_step;
    } else {
        // A missing device or a failed read shows every button up and no wheel movement.
        _buttons.Clear();
        _wheel = 0;
    }
}

} // namespace ovra::kernel_impl
