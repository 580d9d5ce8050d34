/*
 * Checks how the input maps the OS cursor to logical units when a real graphics device is present.
 * In a window the size of the 1024 by 768 world the mapping is one to one. In full screen the side
 * bars are taken off and the scale divided out. The fixture adds a graphics manager on top of
 * InputFixture's window and removes it before the window goes.
 */
#include "input_fixture.h"

#include "core/accessors.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/window.h"

namespace {

using namespace ovra;

// The input over a real window and graphics device: the cursor is read in window pixels and
// handed out in logical units of the 1024 by 768 world.
class CursorMapping : public input_test::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // The graphics manager is made after the base SetUp has created the window, and is
        // published through the IGraphics accessor.
        _graphics = kernel_impl::CreateGraphicsManager(GraphicsDesc{});
        ASSERT_TRUE(_graphics.IsValid());
        core::accessor<IGraphics>::Fill(_graphics->GetGraphics());
    }
    void TearDown() override
    {
        // Input goes first, then the graphics accessor and manager, and the base TearDown removes
        // the window last: the reverse of creation.
        DestroyInput();
        core::accessor<IGraphics>::Clear();
        if (_graphics.IsValid())
            _graphics->Destroy();
        InputFixture::TearDown();
    }

    // Puts the fake cursor at a client position, runs one input frame and returns the logical
    // position read back.
    core::ipoint Logical(core::ipoint client)
    {
        _os_mouse.cursor = client;
        Frame();
        return {mouse().GetX(), mouse().GetY()};
    }

private:
    core::singleton_ref<kernel_impl::IGraphicsManager> _graphics;
};

TEST_F(CursorMapping, WindowPixelsAreLogicalUnitsInAWindowOfTheWorldsSize)
{
    Create();
    ASSERT_TRUE(kernel::window->IsWindowed());
    for (const core::ipoint& client : {core::ipoint(0, 0), core::ipoint(512, 384), core::ipoint(1023, 767)})
        EXPECT_EQ(Logical(client), client) << client.x << ", " << client.y;
}

TEST_F(CursorMapping, FullScreenTakesOutTheBarsAndTheScale)
{
    Create();
    kernel::window->SetWindowed(false);
    ASSERT_FALSE(kernel::window->IsWindowed());
    // 1920 by 1080 shows the world 1440 pixels wide from x 240, one unit to 1.40625 pixels.
    struct Case {
        core::ipoint client, logical;
    };
    // The scale is 1080 / 768 = 1.40625, so the world spans 1024 × 1.40625 = 1440 pixels, starting
    // at (1920 − 1440) / 2 = 240. Client x 960 maps to (960 − 240) / 1.40625 = 512. Client x 0
    // maps to −240 / 1.40625 = −170.67, read as −170.
    const Case cases[] = {{{240, 0}, {0, 0}},
                          {{960, 540}, {512, 384}},
                          {{1680, 1080}, {1024, 768}},
                          {{0, 540}, {-170, 384}}};
    for (const Case& c : cases)
        EXPECT_EQ(Logical(c.client), c.logical) << c.client.x << ", " << c.client.y;

    // Setting x to 512 logical units moves the OS cursor to 240 + 512 × 1.40625 = 960 and leaves
    // no delta.
    mouse().SetPosition(512, 0);
    ASSERT_FALSE(_os_mouse.moves.empty());
    EXPECT_EQ(_os_mouse.moves.back(), core::ipoint(960, 0));
    EXPECT_EQ(mouse().GetX(), 512);
    EXPECT_EQ(mouse().GetDeltaX(), 0);
}

} // namespace
