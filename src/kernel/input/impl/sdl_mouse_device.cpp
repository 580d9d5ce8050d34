/*
 * Watches SDL's event queue for mouse button and wheel events and keeps what they leave until
 * Read. Buttons go through a ButtonLatch, so a press and release between two reads still shows as
 * held once. Wheel movement is summed at 120 to a step and reset by each read. The watch is added
 * only when the events subsystem starts, and the destructor removes it before quitting the
 * subsystem.
 */
#include "kernel/input/impl/sdl_mouse_device.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace ovra::kernel_impl {

namespace {

// SDL's button numbers to the device's button bytes; -1 for buttons the device has no byte for.
int ButtonIndex(uint8_t sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

} // namespace

CSdlMouseDevice::CSdlMouseDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        _error = SDL_GetError();
        return;
    }
    SDL_AddEventWatch(&CSdlMouseDevice::OnEvent, this);
    _open = true;
}

CSdlMouseDevice::~CSdlMouseDevice()
{
    if (!_open)
        return;
    SDL_DelEventWatch(&CSdlMouseDevice::OnEvent, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool CSdlMouseDevice::Read(SMouseDeviceState& state)
{
    state = {};
    if (!_open)
        return false;
    // Take also clears the unread presses, so the next read shows only buttons held then or
    // pressed since.
    state.buttons = _buttons.Take();
    state.z = _z;
    _z = 0;
    return true;
}

int SDLCALL CSdlMouseDevice::OnEvent(void* device, SDL_Event* event)
{
    auto* self = static_cast<CSdlMouseDevice*>(device);
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP)
        self->HandleButton(event->button);
    else if (event->type == SDL_MOUSEWHEEL)
        self->HandleWheel(event->wheel);
    // The event is never changed or dropped; this watch only observes it.
    return 1;
}

void CSdlMouseDevice::HandleButton(const SDL_MouseButtonEvent& event)
{
    const int index = ButtonIndex(event.button);
    if (index >= 0)
        _buttons.Set(static_cast<std::size_t>(index), event.state == SDL_PRESSED);
}

void CSdlMouseDevice::HandleWheel(const SDL_MouseWheelEvent& event)
{
    // For example, preciseY -1.5 adds -180, and a flipped step of 1 adds -120.
    float steps = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED)
        steps = -steps;
    _z += static_cast<int32_t>(std::lround(steps * wheel_step));
}

} // namespace ovra::kernel_impl
