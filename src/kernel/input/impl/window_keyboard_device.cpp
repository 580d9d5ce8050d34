#include "kernel/input/impl/window_keyboard_device.h"

#include "core/accessors.h"
#include "kernel/input/impl/key_codes.h"

namespace ovra::kernel_impl {

CWindowKeyboardDevice::CWindowKeyboardDevice()
{
    if (!kernel::window_internal.IsValid())
        return;
    _listening = this;
    kernel::window_internal->AddKeyboardListener(&CWindowKeyboardDevice::OnKey);
    _open = true;
}

CWindowKeyboardDevice::~CWindowKeyboardDevice()
{
    if (!_open)
        return;
    if (kernel::window_internal.IsValid())
        kernel::window_internal->RemoveKeyboardListener(&CWindowKeyboardDevice::OnKey);
    if (_listening == this)
        _listening = nullptr;
}

bool CWindowKeyboardDevice::Read(KeyState& keys)
{
    keys = _open ? _keys.Take() : KeyState{};
    return _open;
}

void CWindowKeyboardDevice::TakeChars(std::deque<int>& chars)
{
    chars.clear();
    chars.swap(_pending_chars);
}

// Never stops the dispatch: later listeners see every key too.
bool CWindowKeyboardDevice::OnKey(const SWindowKeyEvent* event)
{
    if (_listening && event)
        _listening->Handle(*event);
    return false;
}

void CWindowKeyboardDevice::Handle(const SWindowKeyEvent& event)
{
    const bool down = event._type == 0;
    const bool has_key = event._scan_code > 0 && event._scan_code < static_cast<int>(key_count);
    if (has_key)
        _keys.Set(static_cast<std::size_t>(event._scan_code), down);
    if (!down)
        return;
    if (event._char != 0) {
        _pending_chars.push_back(event._char);
        return;
    }
    // Text input leaves out control characters; the keys that type them add them here, repeats
    // included, except with Alt held (a system key types nothing).
    const int control = has_key ? ToControlChar(event._scan_code) : 0;
    if (control != 0 && !IsAltHeld())
        _pending_chars.push_back(control);
}

bool CWindowKeyboardDevice::IsAltHeld() const
{
    return _keys.IsHeld(KEY_NUMBER_LEFT_ALT) || _keys.IsHeld(KEY_NUMBER_RIGHT_ALT);
}

} // namespace ovra::kernel_impl
