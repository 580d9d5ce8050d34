/*
 * Ties the two devices and the two snapshots into one object that serves as the input, its
 * per-frame hooks, and the manager that hands out the mouse and keyboard interfaces. The object
 * owns the devices and the snapshots, and the snapshots keep raw pointers to the devices.
 */
#pragma once

#include "kernel/input/impl/dx8_keyboard.h"
#include "kernel/input/impl/dx8_mouse.h"
#include "kernel/input/impl/input_manager.h"
#include "kernel/input/impl/sdl_mouse_device.h"
#include "kernel/input/impl/suspend_timer.h"
#include "kernel/input/impl/window_keyboard_device.h"

#include <memory>

namespace ovra::kernel_impl {

// The input part: the mouse and keyboard snapshots over the system devices.
class CDx8Input final : public IInput,
                        public IInputInternal,
                        public core::managed_singleton<CDx8Input, IInputManager> {
public:
    explicit CDx8Input(const InputDesc& desc);

    // IInput
    bool IsAnyPressed() const override;
    bool IsAnyDown() const override;

    // IInputInternal
    void Suspend() override;
    void Update() override;
    // Nothing to finish here, because every per-frame change happens in Update.
    void EndFrame() override {}

    // IInputManager
    core::singleton_ref<IInput> GetInput() override { return interface_ref<IInput>(this); }
    core::singleton_ref<IInputInternal> GetInputInternal() override
    {
        return interface_ref<IInputInternal>(this);
    }
    core::singleton_ref<IMouse> GetMouse() override { return interface_ref<IMouse>(_mouse.get()); }
    core::singleton_ref<IKeyboard> GetKeyboard() override
    {
        return interface_ref<IKeyboard>(_keyboard.get());
    }

private:
    // The hold length that Suspend asks for, in SDL ticks (milliseconds).
    static constexpr uint64_t suspend_ms = 100;

    // Read once at construction, and used by the mouse for the cursor's position.
    WindowHandle _hwnd;
    // Declared first so that they go last: the mouse and keyboard read them.
    std::unique_ptr<CSdlMouseDevice> _mouse_device;
    std::unique_ptr<CWindowKeyboardDevice> _keyboard_device;
    std::unique_ptr<CDx8Keyboard> _keyboard;
    std::unique_ptr<CDx8Mouse> _mouse;
    // Checked on each Update, and that check also ends the timer once the span has passed.
    SuspendTimer _suspend_timer;
};

} // namespace ovra::kernel_impl
