#pragma once

#include "kernel/input/impl/button_snapshot.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>

namespace ovra::kernel_impl {

inline constexpr std::size_t mouse_button_count = 4;
using MouseButtonState = ButtonSnapshot<mouse_button_count>::State;
// Wheel movement of one step.
inline constexpr int32_t wheel_step = 120;

// What one read of the mouse gives: buttons 0 left, 1 right, 2 middle, 3 fourth, and the wheel
// movement since the previous read, 120 to a step.
struct SMouseDeviceState {
    MouseButtonState buttons{};
    int32_t z = 0;
};

// The system mouse read in immediate mode. SDL queues its events as the window pumps them
// (and as tests push them); this device watches the queue and keeps the button state and wheel
// movement they leave, which the input reads once a frame.
class CSdlMouseDevice {
public:
    CSdlMouseDevice();
    ~CSdlMouseDevice();
    CSdlMouseDevice(const CSdlMouseDevice&) = delete;
    CSdlMouseDevice& operator=(const CSdlMouseDevice&) = delete;

    // False when SDL's event queue could not be started; reads then fail.
    bool IsOpen() const { return _open; }
    const std::string& GetError() const { return _error; }

    bool Read(SMouseDeviceState& state);

private:
    // SDL may call it on any thread that queues an event; only mouse events, which come from
    // the main thread's pump, touch the state.
    static int SDLCALL OnEvent(void* device, SDL_Event* event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    void HandleWheel(const SDL_MouseWheelEvent& event);

    bool _open = false;
    std::string _error;
    ButtonLatch<mouse_button_count> _buttons;
    int32_t _z = 0;
};

} // namespace ovra::kernel_impl
