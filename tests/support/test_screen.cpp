/*
 * Brings up a window and a graphics device on it in the mode of the description, placing each in
 * its kernel cells. The device cell is filled only when the device was made. Teardown goes device
 * first, then window.
 */
#include "test_screen.h"

#include "core/accessors.h"

#include <vector>

namespace ovra::test {

TestScreen::TestScreen(const std::string& title, GraphicsDesc desc, bool windowed)
{
    kernel_impl::SWindowCreateDesc window_desc;
    window_desc._mode = desc._mode;
    window_desc._windowed = windowed;
    window_desc._title = title;
    _window_manager = kernel_impl::CreateWindowManager(window_desc);
    kernel::window.Fill(_window_manager->GetWindow());
    kernel::window_internal.Fill(_window_manager->GetWindowInternal());
    _graphics_manager = kernel_impl::CreateGraphicsManager(desc);
    // A failed device leaves the graphics cell empty and IsValid false, while the window still
    // stands.
    if (_graphics_manager.IsValid())
        kernel::graphics.Fill(_graphics_manager->GetGraphics());
}

TestScreen::~TestScreen()
{
    DestroyGraphics();
    kernel::window.Clear();
    kernel::window_internal.Clear();
    if (_window_manager.IsValid())
        _window_manager->Destroy();
}

kernel_impl::CDx9Graphics* TestScreen::graphics() const
{
    return core::singleton<kernel_impl::CDx9Graphics>::instance;
}

void TestScreen::DestroyGraphics()
{
    kernel::graphics.Clear();
    if (_graphics_manager.IsValid())
        _graphics_manager->Destroy();
}

uint32_t TestScreen::PixelAt(int x, int y) const
{
    // ReadPixels gives B, G, R, A bytes, packed back into 0xAARRGGBB: bytes {0x00, 0x00, 0xFF,
    // 0xFF} read as 0xFFFF0000, opaque red.
    const std::vector<uint8_t> bgra = graphics()->ReadPixels(x, y, 1, 1);
    return static_cast<uint32_t>(bgra[3]) << 24 | static_cast<uint32_t>(bgra[2]) << 16 |
           static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
}

} // namespace ovra::test
