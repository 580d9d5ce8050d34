#pragma once

#include "kernel/input.h"
#include "kernel/input/impl/sdl_mouse_device.h"
#include "kernel/window.h"

namespace ovra::kernel_impl {

// The mouse snapshot of the current frame. The position is the system cursor's, in logical
// units of the graphics device; buttons and wheel come from the device.
//
// The pointer-speed and button-order settings are the engine's own: the desktop's pointer
// speed is never changed, and the buttons are exchanged here when the engine's order differs
// from the system's (whose order the events already follow).
class CDx8Mouse final : public IMouse {
public:
    // Without a device no button is ever held; the position still follows the cursor.
    CDx8Mouse(CSdlMouseDevice* device, WindowHandle window);

    void SetSpeed(int speed) override;
    int GetSpeed() const override { return _speed; }
    bool IsInside() const override { return _inside; }
    void SetSwapButtons(bool swap) override;
    void SetPosition(int x, int y) override;
    core::point GetPosition() const override;
    void GetPosition(int& x, int& y) const override;
    int GetX() const override { return _x; }
    int GetY() const override { return _y; }
    void GetDelta(int& dx, int& dy) const override;
    int GetDeltaX() const override { return _dx; }
    int GetDeltaY() const override { return _dy; }
    int GetWheel() const override { return _wheel; }
    bool IsPressed(int button) const override;
    bool IsAnyPressed() const override { return _buttons.IsAnyPressed(button_count); }
    bool IsReleased(int button) const override;
    bool IsAnyReleased() const override { return _buttons.IsAnyReleased(button_count); }
    bool IsDown(int button) const override;
    bool IsAnyDown() const override { return _buttons.IsAnyDown(button_count); }

    // Takes this frame's snapshot.
    void Poll();

private:
    static constexpr int button_count = 3;
    static bool IsButton(int button) { return button >= 0 && button < button_count; }

    bool ExchangesButtons() const { return _swapped != _system_swapped; }
    // The cursor in logical units, rounded to the nearest unit.
    core::ipoint ReadCursor(bool& inside) const;

    CSdlMouseDevice* _device;
    WindowHandle _window;
    int _x = 0, _y = 0;
    int _dx = 0, _dy = 0;
    int _wheel = 0;
    int _speed = 10;
    int _system_speed = 10;
    bool _swapped = false;
    bool _system_swapped = false;
    bool _inside = false;
    ButtonSnapshot<mouse_button_count> _buttons;
};

} // namespace ovra::kernel_impl
