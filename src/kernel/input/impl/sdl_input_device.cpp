/*
 * Watches SDL's event queue and keeps the state the events leave: one held byte per key number and
 * per mouse button, the wheel movement summed at 120 to a step, and typed characters as UTF-16
 * units. ReadMouse copies the buttons and resets the wheel sum, ReadKeys copies the keys and
 * leaves them, and TakeChars hands over the characters. Each byte holds only the last event's
 * state, so a press and release between two reads leave nothing behind.
 */
#include "kernel/input/impl/sdl_input_device.h"

#include "core/strings.h"
#include "kernel/input/impl/key_codes.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Code points above the basic plane become surrogate pairs, as the text edit expects units.
void AppendUtf16(uint32_t code_point, std::deque<int>& chars)
{
    if (code_point < 0x10000) {
        chars.push_back(static_cast<int>(code_point));
        return;
    }
    // Values past the last code point add nothing.
    if (code_point > 0x10ffff)
        return;
    // For example, U+1F600 gives offset 0xF600, which becomes 0xD83D and then 0xDE00.
    const uint32_t offset = code_point - 0x10000;
    chars.push_back(static_cast<int>(0xd800 + (offset >> 10)));
    chars.push_back(static_cast<int>(0xdc00 + (offset & 0x3ff)));
}

} // namespace

CSdlInputDevice::CSdlInputDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        _error = SDL_GetError();
        return;
    }
    // Events are handled as they are queued, so the state is current whenever a read comes. The
    // destructor removes the watch only when this point was reached.
    SDL_AddEventWatch(&CSdlInputDevice::OnEvent, this);
    _open = true;
}

CSdlInputDevice::~CSdlInputDevice()
{
    if (!_open)
        return;
    SDL_DelEventWatch(&CSdlInputDevice::OnEvent, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool CSdlInputDevice::ReadMouse(SMouseDeviceState& state)
{
    state = {};
    if (!_open)
        return false;
    state.buttons = _buttons;
    state.z = _z;
    // The sum starts again after each read, so each read gives the movement since the previous
    // one.
    _z = 0;
    return true;
}

bool CSdlInputDevice::ReadKeys(KeyState& keys) const
{
    keys = {};
    if (!_open)
        return false;
    keys = _keys;
    return true;
}

void CSdlInputDevice::TakeChars(std::deque<int>& chars)
{
    // Clearing first drops what the caller still held, so chars ends with exactly the pending
    // characters and the device's queue is left empty.
    chars.clear();
    chars.swap(_chars);
}

int SDLCALL CSdlInputDevice::OnEvent(void* device, SDL_Event* event)
{
    static_cast<CSdlInputDevice*>(device)->Handle(*event);
    return 1;
}

void CSdlInputDevice::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        HandleWheel(event.wheel);
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text);
        break;
    default:
        break;
    }
}

void CSdlInputDevice::HandleKey(const SDL_KeyboardEvent& event)
{
    const bool down = event.state == SDL_PRESSED;
    // A scan code that ToKeyNumber maps to 0 changes no key byte.
    if (const int number = ToKeyNumber(event.keysym.scancode))
        _keys[number] = down ? held_bit : 0;
    // Text input leaves out control characters; the keys that type them add them here, repeats
    // included, except with Alt held (a system key types nothing).
    if (down && !(event.keysym.mod & KMOD_ALT))
        if (const int control = ToControlChar(event.keysym.scancode))
            _chars.push_back(control);
}

void CSdlInputDevice::HandleButton(const SDL_MouseButtonEvent& event)
{
    const int index = ButtonIndex(event.button);
    if (index >= 0)
        _buttons[index] = event.state == SDL_PRESSED ? held_bit : 0;
}

void CSdlInputDevice::HandleWheel(const SDL_MouseWheelEvent& event)
{
    // The fractional value is used when it is nonzero; otherwise the whole-step count is used.
    float steps = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED)
        steps = -steps;
    // For example, preciseY 0.5 adds 60, and a flipped step of 1 adds -120.
    _z += static_cast<int32_t>(std::lround(steps * wheel_step));
}

void CSdlInputDevice::HandleText(const SDL_TextInputEvent& event)
{
    const char* position = event.text;
    // strnlen stops at the buffer's size, so text without a terminator is never read past the
    // event.
    const char* end = event.text + strnlen(event.text, sizeof(event.text));
    while (position < end) {
        AppendUtf16(core::utf8_decode(position, end), _chars);
        const std::ptrdiff_t length = core::utf8_sequence_length(static_cast<uint8_t>(*position));
        // The step is clamped to the bytes left, so a sequence cut off at the end never moves
        // position past end.
        position += std::min(length, end - position);
    }
}

} // namespace ovra::kernel_impl
