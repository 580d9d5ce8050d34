#pragma once

#include "os/os_io.h"
#include "os/os_keyboard.h"
#include "os/os_mouse.h"
#include "os/os_run.h"
#include "os/os_sys.h"

#include "core/singleton.h"

namespace ovra::os_impl {

// Holder of the OS services: the first part made at start-up and the last destroyed.
class IOsServicesProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IOsIo> GetIo() = 0;
    virtual core::singleton_ref<IOsRun> GetRun() = 0;
    virtual core::singleton_ref<IOsSys> GetSys() = 0;
    virtual core::singleton_ref<IOsMouse> GetMouse() = 0;
    virtual core::singleton_ref<IOsKeyboard> GetKeyboard() = 0;
};

core::singleton_ref<IOsServicesProvider> CreateOsServices();

} // namespace ovra::os_impl
