#pragma once

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "kernel/graphics.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

// A window of 800 by 600 with the graphics device in its cell, as the engine has them.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _screen.emplace("Sprite test");
        ASSERT_TRUE(_screen->IsValid());
        _graphics = ovra::kernel::graphics.get();
    }
    void TearDown() override { _screen.reset(); }

    // ARGB of one pixel of the frame being drawn.
    uint32_t PixelAt(int x, int y) const { return _screen->PixelAt(x, y); }
    // Blue, green, red and alpha bytes of a rectangle of the frame being drawn, top row first.
    std::vector<uint8_t> PixelsIn(int x, int y, int width, int height) const
    {
        return _screen->graphics()->ReadPixels(x, y, width, height);
    }
    // A writable texture filled by a function of the texel.
    template <class Fill>
    ovra::core::ref_ptr<ovra::ITexture> MakeTexture(int width, int height, Fill fill)
    {
        ovra::core::ref_ptr<ovra::ITexture> texture = _graphics->CreateTexture(width, height);
        auto* pixels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * texture->GetWidth() + x] = fill(x, y);
        texture->Unlock();
        return texture;
    }

    ovra::IGraphics* _graphics = nullptr;

private:
    std::optional<ovra::test::TestScreen> _screen;
};
