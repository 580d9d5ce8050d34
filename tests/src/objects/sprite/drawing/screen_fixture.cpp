/*
 * Gives each drawing test a real window and graphics device and reads the drawn frame back. SetUp
 * creates the window manager and fills the window cells from it, then creates the graphics manager
 * and fills the graphics cell. TearDown undoes this in reverse: each cell is cleared before the
 * object it held is destroyed, graphics first and window last. PixelAt reads one pixel and packs
 * its bytes as ARGB.
 */
#include "screen_fixture.h"

#include "core/accessors.h"
#include "kernel/graphics/impl/dx9_graphics.h"

#include <SDL2/SDL.h>

using namespace ovra;

namespace {

// The video subsystem stays up for the whole run so that the leak checker can tell the GL
// driver's own allocations apart.
class VideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

// Registered during static initialisation so that the environment exists before any test runs;
// gtest owns the environment from then on.
const auto* const video_environment = ::testing::AddGlobalTestEnvironment(new VideoEnvironment);

} // namespace

void ScreenTest::SetUp()
{
    kernel_impl::SWindowCreateDesc window_desc;
    window_desc._mode = 2;
    window_desc._title = "Sprite test";
    _window = kernel_impl::CreateWindowManager(window_desc);
    kernel::window.Fill(_window->GetWindow());
    kernel::window_internal.Fill(_window->GetWindowInternal());
    GraphicsDesc desc;
    desc._mode = 2;
    _graphics_manager = kernel_impl::CreateGraphicsManager(desc);
    // A failed assertion returns from SetUp, but TearDown still runs, which is why it checks each
    // manager before destroying it.
    ASSERT_TRUE(_graphics_manager.IsValid());
    kernel::graphics.Fill(_graphics_manager->GetGraphics());
    _graphics = kernel::graphics.get();
}

void ScreenTest::TearDown()
{
    // The cell is emptied first, so no cell is left pointing at a destroyed device.
    kernel::graphics.Clear();
    if (_graphics_manager.IsValid())
        _graphics_manager->Destroy();
    kernel::window.Clear();
    kernel::window_internal.Clear();
    if (_window.IsValid())
        _window->Destroy();
}

uint32_t ScreenTest::PixelAt(int x, int y)
{
    // The graphics singleton is read directly, one pixel at a time, as blue, green, red and alpha
    // bytes.
    const std::vector<uint8_t> bgra =
        core::singleton<kernel_impl::CDx9Graphics>::instance->ReadPixels(x, y, 1, 1);
    // Bytes {0x10, 0x20, 0x30, 0xFF} give 0xFF302010.
    return static_cast<uint32_t>(bgra[3]) << 24 | static_cast<uint32_t>(bgra[2]) << 16 |
           static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
}
