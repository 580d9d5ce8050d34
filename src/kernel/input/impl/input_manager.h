#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "kernel/input.h"

namespace ovra::kernel_impl {

class IInputManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IInput> GetInput() = 0;
    virtual core::singleton_ref<IInputInternal> GetInputInternal() = 0;
    virtual core::singleton_ref<IMouse> GetMouse() = 0;
    virtual core::singleton_ref<IKeyboard> GetKeyboard() = 0;
};

// Makes the input on the window and graphics device reached through their accessors. Missing
// input devices are warnings; the input then reads as nothing held.
core::singleton_ref<IInputManager> CreateInput(const InputDesc& desc);

} // namespace ovra::kernel_impl
