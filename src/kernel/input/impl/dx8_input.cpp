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

} // namespace

CDx8Input::CDx8Input(const InputDesc& desc)
    : _hwnd(CurrentWindow()), _device(std::make_unique<CSdlInputDevice>())
{
    CSdlInputDevice* device = _device.get();
    if (!device->IsOpen()) {
        if (kernel::log.IsValid())
            kernel::log->Warning("Error: failed to create input devices (%s).",
                                 device->GetError().c_str());
        device = nullptr;
    }
    _mouse = std::make_unique<CDx8Mouse>(device, _hwnd);
    _keyboard = std::make_unique<CDx8Keyboard>(device);
    if (device) {
        _mouse->SetSpeed(desc._mouse_speed);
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
    _keyboard->Poll(_suspend_timer.IsRunning(SDL_GetTicks64()));
}

core::singleton_ref<IInputManager> CreateInput(const InputDesc& desc)
{
    return core::make_singleton<CDx8Input, IInputManager>(desc);
}

} // namespace ovra::kernel_impl
