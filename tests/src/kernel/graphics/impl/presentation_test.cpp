// How the device presents: vertical sync and whether the swaps wait, and the digest of what a
// frame drew, by which the loop sees a picture that stays the same.
#include "graphics_fixture.h"

#include "kernel/graphics/impl/swap_probe.h"

#include <functional>
#include <string>

namespace ovra::kernel_impl {
namespace {

// One frame's drawing: a textured quad and a plain one over black, under a clip rectangle.
struct frame_look {
    float left = 100.0f;
    uint32_t color = 0xFF80C0FFu;
    float alpha = 1.0f;
    int clip_width = 0; // 0: no clip
    bool second_texture = false;
    float last_left = 300.0f; // the frame's last quad, which waits in the batch when it is read
};

class DrawnDigestTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        texture = SolidTexture(8, 8, 0xFF00FF00u);
        other_texture = SolidTexture(8, 8, 0xFF00FF00u);
    }

    // Draws the frame and shows it; the digest the loop reads before the frame is shown.
    uint64_t Draw(const frame_look& look)
    {
        BeginBlackScene();
        graphics->SetClipRect(0, 0, look.clip_width, look.clip_width);
        graphics->SetAlpha(look.alpha);
        graphics->DrawQuad(Quad(look.left, 50, look.left + 64, 114, look.color,
                                look.second_texture ? other_texture : texture));
        graphics->DrawQuad(Quad(look.last_left, 300, look.last_left + 100, 400, 0xFFFFFFFFu));
        graphics->SetAlpha(1.0f);
        const uint64_t digest = graphics->GetDrawnDigest();
        graphics->EndScene();
        return digest;
    }

    core::ref_ptr<ITexture> texture;
    core::ref_ptr<ITexture> other_texture;
};

struct change_case {
    std::string what;
    // Changes the look of the next frame, or the device and the texture the frame draws from.
    std::function<void(frame_look&, CDx9Graphics&, ITexture&)> change;
};

// Each change against the still picture before it; one device serves all, since the picture
// settles again two frames after any of them.
TEST_F(DrawnDigestTest, AStillPictureKeepsItsDigestAndEveryChangeShows)
{
    const change_case cases[] = {
        {"a quad a pixel to the right",
         [](frame_look& l, CDx9Graphics&, ITexture&) { l.left += 1.0f; }},
        {"the last quad, not sent yet, a pixel to the right",
         [](frame_look& l, CDx9Graphics&, ITexture&) { l.last_left += 1.0f; }},
        {"a colour", [](frame_look& l, CDx9Graphics&, ITexture&) { l.color ^= 1u; }},
        {"the drawing's alpha", [](frame_look& l, CDx9Graphics&, ITexture&) { l.alpha = 0.5f; }},
        {"a clip rectangle", [](frame_look& l, CDx9Graphics&, ITexture&) { l.clip_width = 200; }},
        {"another texture of the same look",
         [](frame_look& l, CDx9Graphics&, ITexture&) { l.second_texture = true; }},
        {"the texture's picture written again",
         [](frame_look&, CDx9Graphics&, ITexture& t) {
             t.Lock(false, 0, 0, 0, 0);
             t.Unlock();
         }},
        {"a texture made", [](frame_look&, CDx9Graphics& g, ITexture&) { g.CreateTexture(4, 4); }},
        {"the gamma", [](frame_look&, CDx9Graphics& g, ITexture&) { g.SetGamma(3); }},
        {"a device reset", [](frame_look&, CDx9Graphics& g, ITexture&) { g.SimulateDeviceLoss(); }},
    };
    for (const change_case& c : cases) {
        Draw({}); // leaves the device's states as every later frame finds them
        const uint64_t still = Draw({});
        ASSERT_EQ(Draw({}), still) << "before " << c.what;
        frame_look look;
        c.change(look, *graphics, *texture);
        EXPECT_NE(Draw(look), still) << c.what;
    }
}

// A target drawn alike each frame keeps the picture the same only when it is cleared first:
// what was in it before shows through drawing that does not cover it.
TEST_F(DrawnDigestTest, ATargetDrawnAlikeIsTheSamePictureOnlyWhenClearedFirst)
{
    for (const bool cleared : {true, false}) {
        const core::ref_ptr<ITarget> target = graphics->CreateTarget(64, 64, false, true);
        const auto frame = [&] {
            graphics->BeginScene(target);
            if (cleared)
                graphics->Clear(0, CLEAR_COLOR);
            graphics->DrawQuad(Quad(0, 0, 32, 32, 0x80FFFFFFu));
            graphics->EndScene();
            return Draw({});
        };
        frame();
        const uint64_t first = frame();
        EXPECT_EQ(frame() == first, cleared) << (cleared ? "cleared" : "not cleared");
    }
}

TEST_F(GraphicsFixture, SyncIsSetForBothModesAndSwapsWaitOnlyWithIt)
{
    graphics->SetVsync(true);
    EXPECT_TRUE(graphics->IsVsyncOn());
    graphics->SetVsync(false);
    EXPECT_FALSE(graphics->IsVsyncOn());
    EXPECT_FALSE(graphics->IsSwapPaced());
    EXPECT_GT(graphics->GetRefreshRate(), 0);
}

struct probe_case {
    double free_ms;
    double synced_ms;
    int refresh_rate;
    bool paced;
};

class SwapProbe : public ::testing::TestWithParam<probe_case> {};

TEST_P(SwapProbe, TakesSwapsForPacedOnlyWhenSyncAloneMakesThemWait)
{
    const probe_case& c = GetParam();
    EXPECT_EQ(SwapsLookPaced(c.free_ms, c.synced_ms, c.refresh_rate), c.paced)
        << c.free_ms << " ms free, " << c.synced_ms << " ms synced at " << c.refresh_rate << " Hz";
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, SwapProbe,
    ::testing::Values(probe_case{0.4, 16.7, 60, true},   // a desktop with a GPU
                      probe_case{0.3, 6.9, 144, true},   // a fast display
                      probe_case{0.4, 33.3, 60, true},   // a slow driver that still waits
                      probe_case{2.5, 2.6, 60, false},   // sync taken and ignored
                      probe_case{12.0, 16.7, 60, false}, // too busy to tell
                      probe_case{0.4, 9.0, 60, false},   // faster than the display
                      probe_case{0.4, 16.7, 0, false})); // no rate to compare with

} // namespace
} // namespace ovra::kernel_impl
