#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/window/impl/window_manager.h"

#include <cstdint>
#include <string>

namespace ovra::test {

// A window and the graphics device on it, both in their cells as the engine has them, for the
// life of the object. Both take the graphics mode of the description (2: 800 by 600).
class TestScreen {
public:
    explicit TestScreen(const std::string& title, GraphicsDesc desc = Mode(2),
                        bool windowed = true);
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
    ~TestScreen();

    static GraphicsDesc Mode(int mode)
    {
        GraphicsDesc desc;
        desc._mode = mode;
        return desc;
    }

    // False when the device could not be made.
    bool IsValid() const { return _graphics_manager.IsValid(); }
    // The device; null once it is gone.
    kernel_impl::CDx9Graphics* graphics() const;
    kernel_impl::IGraphicsManager& graphics_manager() const { return *_graphics_manager._ptr; }
    // Takes the device away before the window, as a shut-down does.
    void DestroyGraphics();
    // ARGB of one pixel of the frame being drawn.
    uint32_t PixelAt(int x, int y) const;

private:
    core::singleton_ref<kernel_impl::IWindowManager> _window_manager;
    core::singleton_ref<kernel_impl::IGraphicsManager> _graphics_manager;
};

} // namespace ovra::test
