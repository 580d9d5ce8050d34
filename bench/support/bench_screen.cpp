/*
 * Creates the window manager, then the graphics manager, and fills their cells. The destructor
 * clears each cell before destroying its manager, graphics first, so the device goes before its
 * window.
 */
#include "bench_screen.h"

#include "core/accessors.h"

namespace bench {

using namespace ovra;

CBenchScreen::CBenchScreen(const std::string& title)
{
    kernel_impl::SWindowCreateDesc window_desc;
    window_desc._mode = 2;
    window_desc._title = title;
    _window_manager = kernel_impl::CreateWindowManager(window_desc);
    kernel::window.Fill(_window_manager->GetWindow());
    kernel::window_internal.Fill(_window_manager->GetWindowInternal());
    GraphicsDesc graphics_desc;
    graphics_desc._mode = 2;
    _graphics_manager = kernel_impl::CreateGraphicsManager(graphics_desc);
    kernel::graphics.Fill(_graphics_manager->GetGraphics());
}

CBenchScreen::~CBenchScreen()
{
    kernel::graphics.Clear();
    _graphics_manager->Destroy();
    kernel::window.Clear();
    kernel::window_internal.Clear();
    _window_manager->Destroy();
}

} // namespace bench
