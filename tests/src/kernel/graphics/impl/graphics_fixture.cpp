/*
 * Implements the fixture's helpers. Start creates the window manager and publishes its window
 * through the accessors, then creates the graphics manager and takes the device from its
 * singleton. Stop destroys the graphics manager first, then clears the accessors and destroys the
 * window manager. Quad, PixelAt and SolidTexture build sprites, read one pixel and fill textures
 * on the device Start set up.
 */
#include "graphics_fixture.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace ovra::kernel_impl {
namespace {

// Keeps the video subsystem, and with it the display connection and the GL driver, for the
// whole run: the driver keeps some allocations to the end, and only while it is loaded can
// the leak checker tell them apart as the driver's.
class VideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

// Registered during static initialisation, so the video subsystem is up before the first test's
// SetUp.
const auto* const video_environment = ::testing::AddGlobalTestEnvironment(new VideoEnvironment);

} // namespace

void GraphicsFixture::Start(GraphicsDesc desc, int mode, bool windowed)
{
    SWindowCreateDesc window_desc;
    window_desc._mode = mode;
    window_desc._windowed = windowed;
    window_desc._title = "Graphics test";
    window_manager = CreateWindowManager(window_desc);
    core::accessor<IWindow>::Fill(window_manager->GetWindow());
    core::accessor<IWindowInternal>::Fill(window_manager->GetWindowInternal());
    // The same mode goes to the window and to the graphics manager.
    desc._mode = mode;
    graphics_manager = CreateGraphicsManager(desc);
    ASSERT_TRUE(graphics_manager.IsValid());
    graphics = core::singleton<CDx9Graphics>::instance;
}

void GraphicsFixture::Stop()
{
    // Each manager is checked before it is destroyed, so Stop also runs after a Start that failed
    // at the assertion.
    if (graphics_manager.IsValid())
        graphics_manager->Destroy();
    core::accessor<IWindow>::Clear();
    core::accessor<IWindowInternal>::Clear();
    if (window_manager.IsValid())
        window_manager->Destroy();
}

SSpriteQuad GraphicsFixture::Quad(float left, float top, float right, float bottom,
                                  uint32_t color, const core::ref_ptr<ITexture>& texture,
                                  int state)
{
    SSpriteQuad quad;
    // Corners run clockwise from the top left: (left, top), (right, top), (right, bottom), (left,
    // bottom).
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        quad._vertices[i].x = xs[i];
        quad._vertices[i].y = ys[i];
        quad._vertices[i].color = color;
        // u is 1 on the two right corners and v is 1 on the two bottom corners, so the texture
        // maps whole onto the quad.
        quad._vertices[i].u = i == 1 || i == 2 ? 1.0f : 0.0f;
        quad._vertices[i].v = i >= 2 ? 1.0f : 0.0f;
    }
    quad._texture = texture;
    quad._render_state = state;
    return quad;
}

uint32_t GraphicsFixture::PixelAt(int x, int y)
{
    const std::vector<uint8_t> bgra = graphics->ReadPixels(x, y, 1, 1);
    // ReadPixels returns bytes in B, G, R, A order; they are packed as 0xAARRGGBB, and RgbAt in
    // the tests compares the low 24 bits of such a value.
    return static_cast<uint32_t>(bgra[3]) << 24 | static_cast<uint32_t>(bgra[2]) << 16 |
           static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
}

core::ref_ptr<ITexture> GraphicsFixture::SolidTexture(int width, int height, uint32_t color)
{
    core::ref_ptr<ITexture> texture = graphics->CreateTexture(width, height);
    auto* pixels = static_cast<uint8_t*>(texture->Lock(false, 0, 0, 0, 0));
    for (int i = 0; i < width * height; ++i)
        std::memcpy(pixels + i * 4, &color, 4);
    texture->Unlock();
    return texture;
}

} // namespace ovra::kernel_impl
