#pragma once

#include "kernel/input/impl/key_snapshot.h"

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace ovra::kernel_impl {

inline constexpr std::size_t mouse_button_count = 4;
// Wheel movement of one step.
inline constexpr int32_t wheel_step = 120;
using MouseButtonState = ButtonSnapshot<mouse_button_count>::State;

// What one read of the mouse gives: buttons 0 left, 1 right, 2 middle, 3 fourth, and the wheel
// movement since the previous read, 120 to a step.
struct SMouseDeviceState {
    MouseButtonState buttons{};
    int32_t z = 0;
};

// The system mouse and keyboard as devices read in immediate mode. SDL queues its events as
// the window pumps them (and as tests push them); this device watches the queue and keeps
// the state the events leave, which the input reads once a frame. Characters typed since the
// last take wait here too. Main thread only.
class CSdlInputDevice {
public:
    CSdlInputDevice();
    ~CSdlInputDevice();
    CSdlInputDevice(const CSdlInputDevice&) = delete;
    CSdlInputDevice& operator=(const CSdlInputDevice&) = delete;

    // False when SDL's event queue could not be started; reads then fail.
    bool IsOpen() const { return _open; }
    const std::string& GetError() const { return _error; }

    bool ReadMouse(SMouseDeviceState& state);
    bool ReadKeys(KeyState& keys) const;
    // Hands over the characters typed since the previous take; `chars` gets exactly those.
    void TakeChars(std::deque<int>& chars);

private:
    static int SDLCALL OnEvent(void* device, SDL_Event* event);
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    void HandleWheel(const SDL_MouseWheelEvent& event);
    void HandleText(const SDL_TextInputEvent& event);

    bool _open = false;
    std::string _error;
    KeyState _keys{};
    MouseButtonState _buttons{};
    int32_t _z = 0;
    std::deque<int> _chars;
};

} // namespace ovra::kernel_impl
