/*
 * Sets up the test screen and its graphics device for each test. Also builds the sprite quads and
 * one-colour textures that tests draw with.
 */
#include "graphics_fixture.h"

#include <cstring>

namespace ovra::kernel_impl {

void GraphicsFixture::Start(GraphicsDesc desc, int mode, bool windowed)
{
    desc._mode = mode;
    screen.emplace("Graphics test", desc, windowed);
    // On an invalid screen, the assertion fails the test and returns from Start before graphics is
    // set, so graphics stays null.
    ASSERT_TRUE(screen->IsValid());
    graphics = screen->graphics();
}

void GraphicsFixture::Stop()
{
    screen.reset();
}

SSpriteQuad GraphicsFixture::Quad(float left, float top, float right, float bottom,
                                  uint32_t color, const core::ref_ptr<ITexture>& texture,
                                  int state)
{
    SSpriteQuad quad;
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {top, top, bottom, bottom};
    // Corners run clockwise from the top left, with u 1 on the right two and v 1 on the bottom
    // two, so the whole texture maps upright.
    for (int i = 0; i < 4; ++i) {
        quad._vertices[i].x = xs[i];
        quad._vertices[i].y = ys[i];
        quad._vertices[i].color = color;
        quad._vertices[i].u = i == 1 || i == 2 ? 1.0f : 0.0f;
        quad._vertices[i].v = i >= 2 ? 1.0f : 0.0f;
    }
    quad._texture = texture;
    quad._render_state = state;
    return quad;
}

core::ref_ptr<ITexture> GraphicsFixture::SolidTexture(int width, int height, uint32_t color)
{
    core::ref_ptr<ITexture> texture = graphics->CreateTexture(width, height);
    auto* pixels = static_cast<uint8_t*>(texture->Lock(false, 0, 0, 0, 0));
    // Each pixel takes the four bytes of color as they lie in memory; on a little-endian machine,
    // 0xFF102030 becomes the bytes 30 20 10 FF.
    for (int i = 0; i < width * height; ++i)
        std::memcpy(pixels + i * 4, &color, 4);
    texture->Unlock();
    return texture;
}

} // namespace ovra::kernel_impl
