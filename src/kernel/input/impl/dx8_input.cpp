/*
 * Builds the input from an SDL mouse device and a window keyboard device, each wrapped in its
 * per-frame snapshot. A device that fails to open is warned about and passed to its snapshot as
 * null, so that snapshot reads as nothing held. Update polls both snapshots once a frame, and
 * Suspend starts a 100 ms span during which the keyboard poll is held.
 */
#include "kernel/input/impl/dx8_input.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <SDL2/SDL_timer.h>

namespace ovra::kernel_impl {

namespace {

WindowHandle CurrentWindow()
{
    return kernel::window.IsValid() ? kernel::window->GetHandle() : nullptr;
}

void Warn(const char* format, const char* reason)
{
    // Without a log the failure passes silently.
    if (kernel::log.IsValid())
        kernel::log->Warning(format, reason);
}

} // namespace

CDx8Input::CDx8Input(const InputDesc& desc)
    : _hwnd(CurrentWindow()),
      _mouse_device(std::make_unique<CSdlMouseDevice>()),
      _keyboard_device(std::make_unique<CWindowKeyboardDevice>())
{
    CSdlMouseDevice* mouse_device = _mouse_device.get();
    if (!mouse_device->IsOpen()) {
        Warn("Error: failed to create mouse (%s).", mouse_device->GetError().c_str());
        mouse_device = nullptr;
    }
    CWindowKeyboardDevice* keyboard_device = _keyboard_device.get();
    if (!keyboard_device->IsOpen()) {
        Warn("Error: failed to create keyboard (%s).", "no window");
        keyboard_device = nullptr;
    }
    _mouse = std::make_unique<CDx8Mouse>(mouse_device, _hwnd);
    _keyboard = std::make_unique<CDx8Keyboard>(keyboard_device);
    // With no working mouse device the settings are skipped, so the system speed and button order
    // read by CDx8Mouse stay.
    if (mouse_device) {
        _mouse->SetSpeed(desc._mouse_speed);
        // 0 keeps the system's button order, 1 asks for the normal order, and any other value asks
        // for exchanged buttons.
        if (desc._mouse_buttons != 0)
            _mouse->SetSwapButtons(desc._mouse_buttons != 1);
    }
}

bool CDx8Input::IsAnyPressed() const
{
    return _mouse->IsAnyPressed() || _keyboard->IsAnyPressed();
}

bool CDx8Input::IsAnyDown() const
{
    return _mouse->IsAnyDown() || _keyboard->IsAnyDown();
}

void CDx8Input::Suspend()
{
    _suspend_timer.Start(SDL_GetTicks64(), suspend_ms);
}

void CDx8Input::Update()
{
    _mouse->Poll();
    // Only the keyboard is held during the suspend span; the mouse keeps reporting presses and
    // releases.
    _keyboard->Poll(_suspend_timer.IsRunning(SDL_GetTicks64()));
}

core::singleton_ref<IInputManager> CreateInput(const InputDesc& desc)
{
    return core::make_singleton<CDx8Input, IInputManager>(desc);
}

} // namespace ovra::kernel_impl
