#pragma once

#include "core/singleton.h"
#include "kernel/graphics.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/window/impl/window_manager.h"

#include <string>

namespace bench {

// An 800 by 600 window and the graphics device on it, both in their cells as the engine has
// them, for the life of the object.
class CBenchScreen {
public:
    explicit CBenchScreen(const std::string& title);
    CBenchScreen(const CBenchScreen&) = delete;
    CBenchScreen& operator=(const CBenchScreen&) = delete;
    ~CBenchScreen();

    ovra::IGraphics* graphics() const { return _graphics_manager->GetGraphics()._ptr; }
    ovra::IWindow* window() const { return _window_manager->GetWindow()._ptr; }

private:
    ovra::core::singleton_ref<ovra::kernel_impl::IWindowManager> _window_manager;
    ovra::core::singleton_ref<ovra::kernel_impl::IGraphicsManager> _graphics_manager;
};

} // namespace bench
