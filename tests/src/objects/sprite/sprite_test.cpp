/*
 * Checks sprite geometry: quad corners placed by hot spot, scale and angle; sizes given at
 * construction or by a screen rectangle; flips swapping texture coordinates; vertex alpha combined
 * with transparency; and hit tests against texel alpha or a hit polygon. CPixelTexture keeps its
 * pixels in memory, so hit tests can read texel alpha without a graphics device. corners rounds
 * the quad to thousandths so that float results compare exactly.
 */
#include "objects/sprite.h"

#include "core/parsers.h"
#include "core/referrable.h"
#include "objects/sprite_geometry.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ovra;

namespace {

// A texture held in memory: the hit test only reads its pixels.
class CPixelTexture : public ITexture, private core::referrable {
public:
    OVRA_REFERRABLE_IMPL
    CPixelTexture(int width, int height, uint32_t argb)
        : _size(width, height), _pixels(static_cast<size_t>(width * height), argb)
    {
    }
    const std::string& GetName() const override { return _name; }
    bool IsGray() const override { return false; }
    const core::ipoint& GetSize() const override { return _size; }
    int GetWidth() const override { return _size.x; }
    int GetHeight() const override { return _size.y; }
    const core::ipoint& GetImageSize() const override { return _size; }
    int GetImageWidth() const override { return _size.x; }
    int GetImageHeight() const override { return _size.y; }
    // Every lock returns the whole buffer, whatever region is asked for, with rows one texture
    // width apart.
    void* Lock(bool, int, int, int, int) override { return _pixels.data(); }
    void Unlock() override {}
    // Row-major: texel (x, y) is element y * width + x.
    uint32_t& At(int x, int y) { return _pixels[static_cast<size_t>(y * _size.x + x)]; }

private:
    std::string _name;
    core::ipoint _size;
    std::vector<uint32_t> _pixels;
};

SSpriteDesc picture(float width, float height, core::point hot = {})
{
    SSpriteDesc desc;
    desc._texture_size.Set(width, height);
    desc._texture_rect.Set(0, 0, width, height);
    desc._hot_spot = hot;
    return desc;
}

std::vector<core::point> corners(CSprite& sprite)
{
    const SSpriteQuad& quad = sprite.GetQuad();
    std::vector<core::point> result;
    for (const SSpriteVertex& v : quad._vertices)
        result.emplace_back(std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000);
    return result;
}

TEST(Sprite, CornersFollowHotSpotScaleAndAngle)
{
    CSprite sprite(picture(20, 10, {10, 5}), 100, 50);
    // With hot spot (10, 5) at position (100, 50), the 20 x 10 picture spans 90..110 by 45..55.
    EXPECT_EQ(corners(sprite), (std::vector<core::point>{{90, 45}, {110, 45}, {110, 55}, {90, 55}}));
    // An x scale of 1 doubles the width to 40 and a y scale of -1 halves the height to 5, both
    // about the hot spot.
    sprite.SetScale(1, -1);
    EXPECT_EQ(corners(sprite),
              (std::vector<core::point>{{80, 47.5f}, {120, 47.5f}, {120, 52.5f}, {80, 52.5f}}));
    // Scale 0 returns the sprite to its own size before it is turned.
    sprite.SetScale(0, 0);
    sprite.SetAngle(90);
    // A positive angle turns clockwise on the screen: the top-left corner goes to top-right.
    EXPECT_EQ(corners(sprite), (std::vector<core::point>{{105, 40}, {105, 60}, {95, 60}, {95, 40}}));
    EXPECT_EQ(sprite.GetBounds(), core::rect(95, 40, 105, 60));
}

TEST(Sprite, GivenSizeKeepsTheHotSpotInPlace)
{
    // Drawn at 40 x 40, the 20 x 10 picture's hot spot (10, 5) scales to (20, 20), so the sprite
    // spans -20..20 on both axes.
    CSprite sprite(picture(20, 10, {10, 5}), 0, 0, 40, 40);
    EXPECT_EQ(sprite.GetHotSpot(), core::point(20, 20));
    EXPECT_EQ(sprite.GetBounds(), core::rect(-20, -20, 20, 20));
    sprite.SetScreenRect(core::rect(0, 0, 80, 20), 0);
    EXPECT_EQ(sprite.GetHotSpot(), core::point(40, 10));
    // An inverted rectangle leaves the size at 80 x 20.
    sprite.SetScreenRect(core::rect(10, 10, 0, 0), 45);
    EXPECT_EQ(sprite.GetSize(), core::point(80, 20));
}

TEST(Sprite, NewDescriptionKeepsPlaceAndSizeAndBringsItsOwnParts)
{
    CSprite sprite(picture(20, 10), 100, 50, 40, 20);
    SSpriteDesc next = picture(10, 10, {5, 5});
    next._frames.push_back({core::rect(0, 0, 10, 10), {}, 0.1f});
    next._frames.push_back({core::rect(10, 0, 20, 10), {}, 0.1f});
    next._ani_mode = LOOP;
    next._bound = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    sprite.SetDescription(next);
    EXPECT_EQ(sprite.GetSize(), core::point(40, 20));
    EXPECT_EQ(sprite.GetPosition(), core::point(100, 50));
    // The hot spot keeps its relative place at the size the sprite is drawn.
    EXPECT_EQ(sprite.GetHotSpot(), core::point(20, 10));
    // Hot spot (20, 10) at position (100, 50) places the 40 x 20 sprite from 80..120 by 40..60.
    EXPECT_EQ(sprite.GetBounds(), core::rect(80, 40, 120, 60));
    ASSERT_NE(sprite.GetAnimation(), nullptr);
    EXPECT_EQ(sprite.GetAnimation()->GetFrameCount(), 2);
    // The new description's bound polygon, stretched to the drawn size, reaches almost to the
    // bottom-right corner.
    EXPECT_TRUE(sprite.HitTest(119, 59, 0));

    // A description without frames removes the animation, and without a hot spot puts the sprite's
    // top-left at its position.
    sprite.SetDescription(picture(20, 10));
    EXPECT_EQ(sprite.GetAnimation(), nullptr);
    EXPECT_EQ(sprite.GetHotSpot(), core::point());
    EXPECT_EQ(sprite.GetBounds(), core::rect(100, 50, 140, 70));
}

TEST(Sprite, FlipsSwapTextureCoordinates)
{
    CSprite sprite(picture(20, 10), 0, 0);
    auto uvs = [&] {
        std::vector<core::point> result;
        for (const SSpriteVertex& v : sprite.GetQuad()._vertices)
            result.emplace_back(v.u, v.v);
        return result;
    };
    // Vertices run top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ(uvs(), (std::vector<core::point>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    sprite.SetFlip(SPRITE_H_FLIP);
    EXPECT_EQ(uvs(), (std::vector<core::point>{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    sprite.SetFlip(SPRITE_H_FLIP | SPRITE_V_FLIP);
    EXPECT_EQ(sprite.GetFlip(), SPRITE_H_FLIP | SPRITE_V_FLIP);
    EXPECT_EQ(uvs(), (std::vector<core::point>{{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
}

TEST(Sprite, AlphasCombineWithTransparency)
{
    struct Case {
        const char* name;
        bool single;
        void (*change)(CSprite&);
        std::array<int, 4> expected;
    };
    // Transparency scales alpha, so 200 at 0.5 gives 100; a transparency of 3 counts as fully
    // transparent; vertex index 4 is ignored; SetRGB keeps the alpha set by SetColor.
    const Case cases[] = {
        {"AlphaOnEveryVertex", false, [](CSprite& s) { s.SetAlpha(128); }, {128, 128, 128, 128}},
        {"AlphaOnSingleColour", true, [](CSprite& s) { s.SetAlpha(128); }, {128, 128, 128, 128}},
        {"OwnVertexAlpha", true,
         [](CSprite& s) {
             s.SetAlpha(128);
             s.SetVertexAlpha(2, 10);
             s.SetVertexAlpha(4, 99);
         },
         {128, 128, 10, 128}},
        {"HalfTransparent", false,
         [](CSprite& s) {
             s.SetAlpha(200);
             s.SetTransparency(0.5f);
         },
         {100, 100, 100, 100}},
        {"TransparencyClamped", true, [](CSprite& s) { s.SetTransparency(3); }, {0, 0, 0, 0}},
        {"ColourKeepsAlpha", false,
         [](CSprite& s) {
             s.SetColor(0x40123456);
             s.SetRGB(0xABCDEF);
         },
         {0x40, 0x40, 0x40, 0x40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSpriteDesc desc = picture(4, 4);
        desc._flags = c.single ? SPRITE_SINGLE_COLOR : 0;
        CSprite sprite(desc, 0, 0);
        c.change(sprite);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sprite.GetVertexAlpha(i), c.expected[i]) << i;
        // An index past the four vertices reads as 0.
        EXPECT_EQ(sprite.GetVertexAlpha(4), 0);
    }
}

TEST(Sprite, HitTestThresholdsAgainstTexelAlpha)
{
    core::ref_ptr<CPixelTexture> texture(new CPixelTexture(4, 4, 0xFF000000));
    // Texel (1, 1) has alpha 127 and every other texel is opaque.
    texture->At(1, 1) = 0x7FFFFFFF;
    CSprite sprite(core::ref_ptr<ITexture>(texture), core::rect(0, 0, 4, 4), 10, 10, 40, 40);
    struct Case {
        float x, y;
        int threshold;
        bool hit;
    };
    // At 40 x 40 each texel covers 10 x 10 screen pixels from (10, 10), so (25, 25) is texel (1,
    // 1): a threshold of 127 hits and 128 does not. The edge point (50, 50) still counts, and a
    // threshold of 256 is never met.
    for (const Case& c : {Case{25, 25, 128, false}, Case{25, 25, 127, true}, Case{5, 5, 0, false},
                          Case{45, 45, 255, true}, Case{50, 50, 0, true}, Case{45, 45, 256, false},
                          Case{15, 35, 128, true}}) {
        EXPECT_EQ(sprite.HitTest(c.x, c.y, c.threshold), c.hit) << c.x << "," << c.y;
    }
    // Turned either way, the point finds the texel under it in the turned picture.
    for (float angle : {30.0f, -30.0f}) {
        sprite.SetAngle(angle);
        const turn rotation(angle);
        // Offset (15, 15) from the top-left corner, turned with the sprite, lands on the
        // see-through texel (1, 1); offset (35, 15) lands on the opaque texel (3, 1).
        const core::point over_texel = core::point(10, 10) + rotation.Apply({15, 15});
        EXPECT_FALSE(sprite.HitTest(over_texel.x, over_texel.y, 128)) << angle;
        const core::point beside = core::point(10, 10) + rotation.Apply({35, 15});
        EXPECT_TRUE(sprite.HitTest(beside.x, beside.y, 128)) << angle;
    }
}

TEST(Sprite, HitTestReadsTheMirroredTexelOfAFlippedPicture)
{
    core::ref_ptr<CPixelTexture> texture(new CPixelTexture(4, 4, 0xFF000000));
    // Only texel (0, 0) is see-through.
    texture->At(0, 0) = 0;
    CSprite sprite(core::ref_ptr<ITexture>(texture), core::rect(0, 0, 4, 4), 0, 0, 40, 40);
    EXPECT_FALSE(sprite.HitTest(5, 5, 1));
    sprite.SetFlip(SPRITE_H_FLIP);
    // Mirrored left to right, screen (5, 5) reads texel (3, 0), which is opaque, and (35, 5) reads
    // the see-through texel (0, 0).
    EXPECT_TRUE(sprite.HitTest(5, 5, 1));
    EXPECT_FALSE(sprite.HitTest(35, 5, 1));
    sprite.SetFlip(SPRITE_H_FLIP | SPRITE_V_FLIP);
    EXPECT_FALSE(sprite.HitTest(35, 35, 1));
}

// The outline of a right triangle over a 20 x 10 picture, without repeating its first point.
const std::vector<core::point> kTriangle{{0, 0}, {20, 0}, {0, 10}};

TEST(Sprite, HitPolygonIsClosedAndFollowsTheSprite)
{
    struct Probe {
        float x, y;
        bool inside;
    };
    struct Case {
        const char* name;
        void (*change)(CSprite&);
        std::vector<Probe> probes;
    };
    // Points are tested against x / 20 + y / 10 <= 1 at offsets from (100, 100). Plain (3, 2)
    // gives 0.35, inside; (18, 8) gives 1.7, outside; the corner (0, 0) counts as inside.
    // Mirroring maps (18, 8) to (2, 8), which gives 0.9. Scaled to 40 x 20, (12, 6) gives 0.6.
    // Turned 90 degrees clockwise, (-3, 5) maps back to (5, 3). An empty polygon hits nothing, and
    // removing the polygon falls back to the whole picture.
    const Case cases[] = {
        {"Plain", [](CSprite&) {}, {{103, 102, true}, {118, 108, false}, {100, 100, true}}},
        {"Flipped", [](CSprite& s) { s.SetFlip(SPRITE_H_FLIP); },
         {{118, 108, true}, {103, 102, false}}},
        {"Scaled", [](CSprite& s) { s.SetScale(1, 1); }, {{112, 106, true}, {130, 118, false}}},
        {"Turned", [](CSprite& s) { s.SetAngle(90); }, {{97, 105, true}, {92, 110, false}}},
        {"MovedAsWhole", [](CSprite& s) { s.SetPositionAsWhole(10, 0, true); },
         {{113, 102, true}, {103, 102, false}}},
        {"Empty", [](CSprite& s) { s.SetHitPolygon(std::vector<core::point>{}); },
         {{103, 102, false}}},
        {"Removed", [](CSprite& s) { s.SetHitPolygon(std::nullopt); }, {{118, 108, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSpriteDesc desc = picture(20, 10);
        desc._bound = kTriangle;
        CSprite sprite(desc, 100, 100);
        // Offset (12, 6) gives 0.6 + 0.6 = 1.2, outside the triangle before any change.
        EXPECT_FALSE(sprite.HitTest(112, 106, 0)) << "before the change";
        c.change(sprite);
        for (const Probe& p : c.probes)
            EXPECT_EQ(sprite.HitTest(p.x, p.y, 0), p.inside) << p.x << "," << p.y;
    }
}

} // namespace
