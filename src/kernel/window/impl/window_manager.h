#pragma once

#include "core/singleton.h"
#include "kernel/window.h"

#include <string>

namespace ovra::kernel_impl {

// What the window takes from the start-up description.
struct SWindowCreateDesc {
    int _mode = 4;                        // graphics mode: 1, 2 800x600; 3, 4 1024x768
    bool _windowed = true;
    bool _fullscreen_desktop_size = true; // full screen covers the whole display
    std::string _class_name;
    std::string _title;
    int _icon_id = 0;
};

class IWindowManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IWindow> GetWindow() = 0;
    virtual core::singleton_ref<IWindowInternal> GetWindowInternal() = 0;
};

// Creates the one window. Failures are crash reports.
core::singleton_ref<IWindowManager> CreateWindowManager(const SWindowCreateDesc& desc);

} // namespace ovra::kernel_impl
