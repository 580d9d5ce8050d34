#include "objects/gfx_object_container.h"
#include "objects/sprite.h"
#include "screen_fixture.h"
#include "test_rgb.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace ovra;

namespace {

constexpr uint32_t kClear = 0x00FFFFFFu;
constexpr uint32_t kBackground = 0xFF000000u;

// Four quadrants of 4 x 4 texels: red, green / blue, see-through.
uint32_t quadrant(int x, int y)
{
    if (y < 4)
        return x < 4 ? kOpaqueRed : kOpaqueGreen;
    return x < 4 ? kOpaqueBlue : kClear;
}

using SpriteDrawing = ScreenTest;

TEST_F(SpriteDrawing, FlippedTurnedScaledSpriteLandsWhereExpectedAndHitsWhatIsDrawn)
{
    // 40 x 40 doubled to 80 x 80, turned a quarter clockwise about its top-left corner at
    // (200, 200), mirrored left to right: it covers x 120..200, y 200..280.
    CSprite sprite(MakeTexture(8, 8, quadrant), core::rect(0, 0, 8, 8), 200, 200, 40, 40, 90);
    sprite.SetScale(1, 1);
    sprite.SetFlip(SPRITE_H_FLIP);

    _graphics->BeginScene(nullptr);
    _graphics->Clear(kBackground, CLEAR_COLOR);
    sprite.Render();
    struct Probe {
        int x, y;
        uint32_t color;
    };
    // Screen (x, y) shows texel (40 - (y - 200) / 2, (200 - x) / 2) / 5.
    for (const Probe& p :
         {Probe{190, 270, kOpaqueRed}, Probe{190, 210, kOpaqueGreen}, Probe{130, 270, kOpaqueBlue},
          Probe{130, 210, kBackground}, Probe{110, 240, kBackground}, Probe{210, 240, kBackground},
          Probe{160, 190, kBackground}, Probe{160, 290, kBackground}})
        EXPECT_EQ(PixelAt(p.x, p.y) & 0xFFFFFF, p.color & 0xFFFFFF) << p.x << "," << p.y;

    // Every point well inside a quadrant: hit exactly where something was drawn.
    for (int y = 185; y < 300; y += 10)
        for (int x = 105; x < 220; x += 10) {
            // Filtering lets a trace of a neighbouring texel through; drawn means bright.
            const uint32_t pixel = PixelAt(x, y);
            const bool drawn = std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF}) > 128;
            EXPECT_EQ(sprite.HitTest(static_cast<float>(x), static_cast<float>(y), 128), drawn)
                << x << "," << y;
        }
    _graphics->EndScene();
}

TEST_F(SpriteDrawing, TransparencyAndVertexAlphaFadeThePicture)
{
    CSprite sprite(MakeTexture(2, 2, [](int, int) { return 0xFFFFFFFFu; }),
                   core::rect(0, 0, 2, 2), 10, 10, 40, 40);
    sprite.SetTransparency(0.5f);
    _graphics->BeginScene(nullptr);
    _graphics->Clear(kBackground, CLEAR_COLOR);
    sprite.Render();
    EXPECT_NEAR(static_cast<int>(PixelAt(30, 30) & 0xFF), 128, 2);
    sprite.SetTransparency(0);
    sprite.SetAlpha(0);
    sprite.SetPosition(100, 10);
    sprite.Render();
    EXPECT_EQ(PixelAt(120, 30) & 0xFFFFFF, 0u);
    _graphics->EndScene();
}

TEST_F(SpriteDrawing, FadingLayerGroupIsDrawnAsOnePicture)
{
    // Two overlapping opaque layers at half transparency: drawn one by one the overlap would
    // be brighter than the rest; drawn through a target it is not.
    CGfxObjectContainer group;
    group.SetScaleAboutOrigin(true);
    group.SetTargetAllowed(true);
    const auto white = MakeTexture(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    group.AddChild(boost::make_shared<CSprite>(white, core::rect(0, 0, 2, 2), 10, 10, 40, 40));
    group.AddChild(boost::make_shared<CSprite>(white, core::rect(0, 0, 2, 2), 30, 10, 40, 40));
    group.SetTransparency(0.5f);
    group.Update(0.016f);
    ASSERT_EQ(group.GetRenderMode(), CGfxObjectContainer::RENDER_TARGET);

    _graphics->BeginScene(nullptr);
    _graphics->Clear(kBackground, CLEAR_COLOR);
    group.Render();
    const int alone = static_cast<int>(PixelAt(15, 30) & 0xFF);
    const int overlap = static_cast<int>(PixelAt(40, 30) & 0xFF);
    EXPECT_NEAR(alone, 128, 2);
    EXPECT_NEAR(overlap, alone, 2);
    EXPECT_EQ(PixelAt(100, 30) & 0xFFFFFF, 0u);
    _graphics->EndScene();
}

TEST_F(SpriteDrawing, FadingGroupLeavesWhatIsBehindItsChildrenUnchanged)
{
    // A checkerboard behind a group of an opaque and a half-transparent sprite at 0.5: the
    // group must look as its two sprites drawn one by one at 0.5, and leave every pixel they
    // do not cover as the checkerboard alone.
    constexpr int width = 160, height = 80;
    CSprite board(MakeTexture(width, height,
                              [](int x, int y) {
                                  return (x / 8 + y / 8) % 2 ? 0xFFE0D040u : 0xFF3060A0u;
                              }),
                  core::rect(0, 0, width, height), 0, 0);
    const auto red = MakeTexture(2, 2, [](int, int) { return 0xFFFF2010u; });
    const auto green = MakeTexture(2, 2, [](int, int) { return 0x8020FF40u; });
    const core::rect red_box(20, 20, 60, 60), green_box(90, 20, 130, 60);
    const auto make_sprite = [](const core::ref_ptr<ITexture>& texture, const core::rect& box) {
        return boost::make_shared<CSprite>(texture, core::rect(0, 0, 2, 2), box.left, box.top,
                                           box.GetWidth(), box.GetHeight());
    };

    CGfxObjectContainer group;
    group.SetScaleAboutOrigin(true);
    group.SetTargetAllowed(true);
    group.AddChild(make_sprite(red, red_box));
    group.AddChild(make_sprite(green, green_box));
    group.SetTransparency(0.5f);
    group.Update(0.016f);
    ASSERT_EQ(group.GetRenderMode(), CGfxObjectContainer::RENDER_TARGET);

    const auto frame = [&](auto draw_over_board) {
        _graphics->BeginScene(nullptr);
        _graphics->Clear(kBackground, CLEAR_COLOR);
        board.Render();
        draw_over_board();
        std::vector<uint8_t> pixels = PixelsIn(0, 0, width, height);
        _graphics->EndScene();
        return pixels;
    };
    const std::vector<uint8_t> alone = frame([] {});
    const std::vector<uint8_t> grouped = frame([&] { group.Render(); });
    const std::vector<uint8_t> one_by_one = frame([&] {
        for (const auto& sprite : {make_sprite(red, red_box), make_sprite(green, green_box)}) {
            sprite->SetTransparency(0.5f);
            sprite->Render();
        }
    });

    // The largest difference from the sprites drawn one by one, and the first pixel outside
    // them that the group changed.
    int worst = 0;
    std::string worst_at = "none", first_changed = "none";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const core::point centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const bool covered = red_box.Contains(centre) || green_box.Contains(centre);
            const std::string where = std::to_string(x) + "," + std::to_string(y);
            for (size_t at = (static_cast<size_t>(y) * width + x) * 4, end = at + 3; at < end;
                 ++at) {
                const int difference = std::abs(grouped[at] - one_by_one[at]);
                if (difference > worst) {
                    worst = difference;
                    worst_at = where;
                }
                if (!covered && grouped[at] != alone[at] && first_changed == "none")
                    first_changed = where;
            }
        }
    EXPECT_LE(worst, 3) << "at " << worst_at;
    EXPECT_EQ(first_changed, "none");
}

} // namespace
