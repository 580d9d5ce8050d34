#include "graphics_fixture.h"

#include "kernel/graphics/impl/viewport_fit.h"
#include "x_screen.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace ovra::kernel_impl {
namespace {

int g_restored = 0;
bool OnRestored() { ++g_restored; return true; }
bool NeverCalled() { ADD_FAILURE() << "dispatch went past the first taker"; return true; }

class FullScreenTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        g_restored = 0;
        Start(GraphicsDesc{}, 4, false);
    }
};

TEST_F(FullScreenTest, WorldIsLetterboxedAndCentred)
{
    EXPECT_EQ(graphics->GetWidth(), 1024);
    EXPECT_EQ(graphics->GetHeight(), 768);
    EXPECT_EQ(graphics->GetDepth(), 32);
    EXPECT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1920, 1080}));
    const SViewportTransform& fit = graphics->GetViewportTransform();
    EXPECT_FLOAT_EQ(fit._sx, 0.75f);
    EXPECT_FLOAT_EQ(fit._sy, 1.0f);
    EXPECT_FLOAT_EQ(fit._ox, 128.0f);
    EXPECT_FLOAT_EQ(fit._oy, 0.0f);
    EXPECT_EQ(graphics->VirtualToScreen(0, 0), (core::point{240, 0}));
    EXPECT_EQ(graphics->VirtualToScreen(1024, 768), (core::point{1680, 1080}));
    EXPECT_EQ(graphics->ScreenToVirtual(240, 0), (core::point{0, 0}));
    EXPECT_EQ(graphics->ScreenToVirtual(1680, 1080), (core::point{1024, 768}));

    // The whole world lands between the bars.
    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 1024, 768, 0xFFFFFFFFu));
    EXPECT_EQ(RgbAt(239, 500), 0u);
    EXPECT_EQ(RgbAt(240, 0), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(1679, 1079), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(1680, 500), 0u);
    graphics->EndScene();
}

TEST_F(FullScreenTest, ModeSwitchInsideASceneWaitsForItsEnd)
{
    graphics->SetCallback(DEVICE_RESTORED, &OnRestored);
    graphics->SetCallback(DEVICE_RESTORED, &NeverCalled);
    graphics->SetCallback(7, &OnRestored);
    graphics->BeginScene(nullptr);
    kernel::window->SetWindowed(true);
    EXPECT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1920, 1080}));
    EXPECT_EQ(g_restored, 0);
    graphics->EndScene();
    EXPECT_EQ(g_restored, 1);
    EXPECT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1024, 768}));
    EXPECT_EQ(graphics->VirtualToScreen(1024, 768), (core::point{1024, 768}));

    graphics->OffCallback(DEVICE_RESTORED, &NeverCalled);
    kernel::window->SetWindowed(false);
    EXPECT_EQ(g_restored, 2);
    EXPECT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1920, 1080}));
}

// The switch at the end of a scene on a texture target leaves the device on the screen: the
// next screen scene draws with the screen's matrices, not with those set for the target.
TEST_F(FullScreenTest, SwitchAfterATargetSceneDrawsTheScreenWithItsOwnMatrices)
{
    core::ref_ptr<ITarget> target = graphics->CreateTarget(64, 64, false, true);
    ASSERT_TRUE(target);
    graphics->BeginScene(target);
    graphics->SetMatrix(MATRIX_PROJECTION, SMatrix{});
    kernel::window->SetWindowed(true);
    graphics->EndScene();
    ASSERT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1024, 768}));

    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFFFFFFFFu));
    EXPECT_EQ(RgbAt(5, 5), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(700, 100), 0u);
    graphics->EndScene();
}

// A window of 1024 x 768 on the display of 1920 x 1080, which has no window manager. The
// program runs on a display of its own (cmake/OvraTests.cmake): the screen it reads shows no
// other program's windows.
class WindowedStartTest : public GraphicsFixture {
protected:
    void SetUp() override { Start(GraphicsDesc{}, 4, true); }

    // Reads the X server's screen at the point until it shows the colour, as the display gets
    // the presented frame from the renderer, for ten seconds at most; the colour it shows last.
    static std::optional<uint32_t> AwaitScreenRgb(core::ipoint at, uint32_t rgb)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::optional<uint32_t> seen;
        while (seen != rgb && std::chrono::steady_clock::now() < deadline) {
            const std::optional<x_screen_area> area =
                read_x_screen_area(std::getenv("DISPLAY"), "", at.x, at.y, 1, 1);
            seen = area ? std::optional<uint32_t>(area->rgb[0]) : std::nullopt;
            if (seen != rgb)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return seen;
    }
};

// Full screen switched to without a window manager shows the whole world on the display, with
// the bars beside it, as the device draws it: no part of the picture lies outside the window.
TEST_F(WindowedStartTest, AfterTheSwitchToFullScreenThePictureFillsTheDisplay)
{
    kernel::window->SetWindowed(false);
    ASSERT_FALSE(kernel::window->IsWindowed());
    ASSERT_EQ(graphics->GetBackBufferSize(), (core::ipoint{1920, 1080}));
    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 1024, 768, 0xFFFFFFFFu));
    graphics->EndScene();
    for (const auto& [at, rgb] :
         {std::pair{core::ipoint{240, 0}, 0xFFFFFFu},
          std::pair{core::ipoint{1679, 1079}, 0xFFFFFFu}, std::pair{core::ipoint{239, 500}, 0u},
          std::pair{core::ipoint{1680, 500}, 0u}})
        EXPECT_EQ(AwaitScreenRgb(at, rgb), rgb) << "at " << at.x << ", " << at.y;
}

using GraphicsSceneTest = GraphicsFixture;

TEST_F(GraphicsSceneTest, SecondBeginSceneChangesNothing)
{
    EXPECT_TRUE(graphics->BeginScene(nullptr));
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu));
    EXPECT_FALSE(graphics->BeginScene(nullptr));
    EXPECT_EQ(graphics->GetSceneDrawCalls(), 0);
    graphics->EndScene();
    EXPECT_EQ(graphics->GetLastSceneDrawCalls(), 1);
}

TEST_F(GraphicsSceneTest, GammaLiftsThePresentedPicture)
{
    EXPECT_EQ(graphics->GetGamma(), 0);
    graphics->SetGamma(3);
    EXPECT_EQ(graphics->GetGamma(), 3);
    graphics->BeginScene(nullptr);
    graphics->Clear(0xFF102030u, CLEAR_COLOR);
    graphics->EndScene();
    // The software renderer presents by copying, so the back buffer still holds the frame.
    const std::vector<uint8_t> bgra = graphics->ReadPixels(5, 5, 1, 1);
    EXPECT_EQ(bgra[2], 0x10 + 30);
    EXPECT_EQ(bgra[1], 0x20 + 30);
    EXPECT_EQ(bgra[0], 0x30 + 30);
}

// A clip rectangle left set when a lifted frame is presented still clips the next scene.
TEST_F(GraphicsSceneTest, ClipRectangleOutlastsALiftedPresentation)
{
    graphics->SetGamma(1);
    graphics->BeginScene(nullptr);
    graphics->SetClipRect(100, 100, 50, 50);
    graphics->EndScene();

    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 800, 600, 0xFFFFFFFFu));
    EXPECT_EQ(RgbAt(125, 125), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(99, 125), 0u);
    EXPECT_EQ(RgbAt(160, 160), 0u);
    graphics->EndScene();
}

TEST(ViewportFit, FitsTheWorldToTheDisplay)
{
    struct Case {
        int dw, dh, w, h;
        SViewportTransform expected;
    };
    const Case cases[] = {
        {1920, 1080, 1024, 768, {0.75f, 1.0f, 128.0f, 0.0f}},
        {1280, 1024, 800, 600, {1.0f, 0.9375f, 0.0f, 18.75f}},
        {1600, 1200, 800, 600, {1.0f, 1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const SViewportTransform fit = FitToDisplay(c.dw, c.dh, c.w, c.h);
        EXPECT_FLOAT_EQ(fit._sx, c.expected._sx) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(fit._sy, c.expected._sy) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(fit._ox, c.expected._ox) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(fit._oy, c.expected._oy) << c.dw << "x" << c.dh;
    }
}

TEST(ViewportFit, GammaRampAndClipArea)
{
    EXPECT_EQ(GammaRampEntry(0, 1), 256);
    EXPECT_EQ(GammaRampEntry(0, 255), 65280);
    EXPECT_EQ(GammaRampEntry(1, 0), 2560);
    EXPECT_EQ(GammaRampEntry(1, 245), 2560 + 256 * 245);
    EXPECT_EQ(GammaRampEntry(1, 246), 65535);
    EXPECT_EQ(ClipToArea(-10, 0, 100, 50, {800, 600}), (core::irect{0, 0, 90, 50}));
    EXPECT_EQ(ClipToArea(780, 590, 100, 50, {800, 600}), (core::irect{780, 590, 800, 600}));
    EXPECT_EQ(ClipToArea(900, 0, 10, 10, {800, 600}).GetWidth(), 0);
}

} // namespace
} // namespace ovra::kernel_impl
