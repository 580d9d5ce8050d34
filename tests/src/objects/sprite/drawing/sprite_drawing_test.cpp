#include "objects/gfx_object_container.h"
#include "objects/sprite.h"
#include "screen_fixture.h"

#include <boost/make_shared.hpp>

#include <algorithm>

using namespace ovra;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
constexpr uint32_t kClear = 0x00FFFFFFu;
constexpr uint32_t kBackground = 0xFF000000u;

// Four quadrants of 4 x 4 texels: red, green / blue, see-through.
uint32_t quadrant(int x, int y)
{
    if (y < 4)
        return x < 4 ? kRed : kGreen;
    return x < 4 ? kBlue : kClear;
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
    for (const Probe& p : {Probe{190, 270, kRed}, Probe{190, 210, kGreen},
                           Probe{130, 270, kBlue}, Probe{130, 210, kBackground},
                           Probe{110, 240, kBackground}, Probe{210, 240, kBackground},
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

} // namespace
