#pragma once

#include "core/ref_ptr.h"
#include "core/singleton.h"
#include "kernel/graphics.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/window/impl/window_manager.h"

#include <gtest/gtest.h>

#include <cstdint>

// A window of 800 by 600 with the graphics device in its cell, as the engine has them.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // ARGB of one pixel of the frame being drawn.
    uint32_t PixelAt(int x, int y);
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
    ovra::core::singleton_ref<ovra::kernel_impl::IWindowManager> _window;
    ovra::core::singleton_ref<ovra::kernel_impl::IGraphicsManager> _graphics_manager;
};
