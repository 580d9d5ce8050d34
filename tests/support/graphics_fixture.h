#pragma once

#include "core/accessors.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ovra::kernel_impl {

// A window and a graphics device on it, reached through the accessors as the engine does.
class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(GraphicsDesc{}, 2, true); }
    void TearDown() override { Stop(); }

    void Start(GraphicsDesc desc, int mode, bool windowed);
    void Stop();

    static SSpriteQuad Quad(float left, float top, float right, float bottom, uint32_t color,
                            const core::ref_ptr<ITexture>& texture = nullptr, int state = 0);
    // Opens a scene on the screen, cleared to opaque black.
    void BeginBlackScene()
    {
        graphics->BeginScene(nullptr);
        graphics->Clear(0xFF000000u, CLEAR_COLOR);
    }
    // ARGB of one pixel of the framebuffer being drawn.
    uint32_t PixelAt(int x, int y) const { return screen->PixelAt(x, y); }
    // The same with the alpha dropped.
    uint32_t RgbAt(int x, int y) const { return PixelAt(x, y) & 0xFFFFFFu; }
    // A texture of one colour (ARGB).
    core::ref_ptr<ITexture> SolidTexture(int width, int height, uint32_t color);

    std::optional<test::TestScreen> screen;
    CDx9Graphics* graphics = nullptr;
};

} // namespace ovra::kernel_impl
