/*
 * Checks how the sprite cache reads Sprite elements and resolves their textures through the
 * texture and render-state caches loaded by the fixture. Each load rewrites sprites.xml and loads
 * it as a new script, so the latest "s" wins. The tests cover static fields, colours, hit
 * polygons, frame timing and strips cut across the image width. They also cover sprites nested in
 * a Texture, the shared empty description, retries for missing textures, purging, and loading
 * resources per script.
 */
#include "cache_fixture.h"
#include "core/parsers.h"

using namespace ovra;
using namespace ovra::resources_impl;

namespace {

struct frame_rect {
    float left, top, right, bottom;
};

// Copies only the texture rects, so the frame lists can be compared with frame_rect values through
// operator== and printed on failure.
std::vector<frame_rect> rects_of(const std::vector<SSpriteFrame>& frames)
{
    std::vector<frame_rect> rects;
    for (const SSpriteFrame& f : frames)
        rects.push_back({f._texture_rect.left, f._texture_rect.top, f._texture_rect.right,
                         f._texture_rect.bottom});
    return rects;
}

bool operator==(const frame_rect& a, const frame_rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const frame_rect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace

class SpriteCache : public SpriteCachesTest {
protected:
    SpriteCache()
    {
        // strip.png reports a 256 by 64 texture over a 128 by 64 image. Strips wrap at the image's
        // 128-pixel width, not the texture's 256.
        _device.images = {{"strip.png", {256, 64}, {128, 64}}, {"u.png", {32, 32}, {32, 32}}};
        WriteScript("states.xml", "<RenderState alias=\"add\"/>");
        _states.LoadScript("states.xml");
        WriteScript("textures.xml", "<Texture alias=\"t\" file=\"strip.png\"/>"
                                    "<Texture alias=\"u\" file=\"u.png\"/>");
        _textures.LoadScript("textures.xml");
    }

    // Writes the same file each time and loads it as a new script. A later definition wins, so "s"
    // always reflects the latest text.
    const SSpriteDesc& Load(const std::string& sprites)
    {
        WriteScript("sprites.xml", sprites);
        _sprites.LoadScript("sprites.xml");
        return _sprites.GetSprite("s");
    }
    const SSpriteDesc& LoadSprite(const std::string& attributes, const std::string& body = "")
    {
        return Load("<Sprite alias=\"s\" texture=\"t\" " + attributes + ">" + body + "</Sprite>");
    }
};

TEST_F(SpriteCache, ReadsTheStaticDescription)
{
    const SSpriteDesc& s =
        LoadSprite("rect=\"10, 20, 30, 40\" hot_spot=\"5, 6\" render_mode=\"add\" h_flip=\"true\" "
                   "v_flip=\"1\" zorder=\"0.25\" ani_mode=\"LOOP\" loops=\"3\" start_frame=\"2\"");
    ASSERT_TRUE(s._quad._texture);
    EXPECT_EQ(s._quad._texture->GetName(), "t");
    EXPECT_EQ(s._texture_size, core::point(256, 64));
    // The rect is left, top, width, height: 10, 20, 30, 40 gives edges 10, 20, 40, 60.
    EXPECT_EQ(s._texture_rect, core::rect(10, 20, 40, 60));
    EXPECT_EQ(s._hot_spot, core::point(5, 6));
    EXPECT_EQ(s._quad._render_state, _states.GetRenderState("add"));
    EXPECT_NE(s._quad._render_state, 1);
    // SPRITE_SINGLE_COLOR is set even though no colour is given, as the colour cases also show.
    EXPECT_EQ(s._flags, SPRITE_H_FLIP | SPRITE_V_FLIP | SPRITE_SINGLE_COLOR);
    for (const SSpriteVertex& v : s._quad._vertices) {
        EXPECT_EQ(v.z, 0.25f);
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
    }
    EXPECT_EQ(s._ani_mode, ovra::LOOP);
    EXPECT_EQ(s._loops, 3);
    EXPECT_EQ(s._start_frame, 2);
    EXPECT_TRUE(s._frames.empty());
}

TEST_F(SpriteCache, ReadsColoursInHexadecimalOrDecimal)
{
    struct colour_case {
        const char* attribute;
        uint32_t colour;
    };
    const colour_case cases[] = {
        {"color=\"0x80FF0000\"", 0x80FF0000u},
        {"color=\"12345\"", 12345u},
        {"", 0xFFFFFFFFu},
    };
    for (const colour_case& c : cases) {
        const SSpriteDesc& s = LoadSprite(c.attribute);
        for (const SSpriteVertex& v : s._quad._vertices)
            EXPECT_EQ(v.color, c.colour) << c.attribute;
        EXPECT_EQ(s._flags, SPRITE_SINGLE_COLOR) << c.attribute;
    }
}

TEST_F(SpriteCache, ReadsHitPolygonsOnlyWhenTheCountMatches)
{
    struct bound_case {
        const char* text;
        std::vector<core::point> points;
    };
    const bound_case cases[] = {
        {"3, 0, 0, 10, 0, 10, 10", {{0, 0}, {10, 0}, {10, 10}}},
        {"3 0 0,10 0,10 10", {{0, 0}, {10, 0}, {10, 10}}},
        {"3, 0, 0, 10, 0", {}},
        {"0", {}},
        {"", {}},
    };
    for (const bound_case& c : cases)
        EXPECT_EQ(LoadSprite(std::string("bound=\"") + c.text + "\"")._bound, c.points) << c.text;
}

TEST_F(SpriteCache, FrameTimesFollowRateFpsAndTicks)
{
    struct time_case {
        const char* attributes;
        float frame_time;
    };
    const time_case cases[] = {
        {"", 1.0f / 60},
        {"fps=\"10\"", 0.1f},
        {"fps=\"20\" ticks_per_frame=\"6\"", 0.1f},
    };
    for (const time_case& c : cases) {
        // The second Frame sets only ticks. Its 30 ticks give 0.5 s whatever the sprite's own rate
        // is.
        const SSpriteDesc& s = LoadSprite(std::string(c.attributes) + " rect=\"0, 0, 8, 8\"",
                                          "<Frame rect=\"0, 0, 8, 8\" offset=\"1, 2\"/>"
                                          "<Frame ticks=\"30\"/>");
        ASSERT_EQ(s._frames.size(), 2u) << c.attributes;
        EXPECT_FLOAT_EQ(s._frames[0]._time, c.frame_time) << c.attributes;
        EXPECT_EQ(s._frames[0]._offset, core::point(1, 2));
        EXPECT_EQ(s._frames[0]._texture_rect, core::rect(0, 0, 8, 8));
        EXPECT_FLOAT_EQ(s._frames[1]._time, 0.5f);
    }
}

TEST_F(SpriteCache, StripsAreCutFromTheImageWidthAndWrapToTheImagesLeftEdge)
{
    struct strip_case {
        const char* rect;
        int frames;
        std::vector<frame_rect> expected;
    };
    const strip_case cases[] = {
        {"0, 0, 64, 32", 4, {{0, 0, 64, 32}, {64, 0, 128, 32}, {0, 32, 64, 64}, {64, 32, 128, 64}}},
        {"16, 0, 48, 32", 3, {{16, 0, 64, 32}, {64, 0, 112, 32}, {0, 32, 48, 64}}},
        // A strip that starts inside the image still wraps to its left edge.
        {"40, 0, 32, 32", 4,
         {{40, 0, 72, 32}, {72, 0, 104, 32}, {0, 32, 32, 64}, {32, 32, 64, 64}}},
        {"0, 0, 32, 32", 1, {{0, 0, 32, 32}}},
    };
    for (const strip_case& c : cases) {
        const SSpriteDesc& s = LoadSprite(std::string("rect=\"") + c.rect +
                                          "\" fps=\"4\" frames=\"" + std::to_string(c.frames) +
                                          "\"");
        EXPECT_EQ(rects_of(s._frames), c.expected) << c.rect;
        for (const SSpriteFrame& f : s._frames)
            EXPECT_FLOAT_EQ(f._time, 0.25f);
    }
}

TEST_F(SpriteCache, FrameChildrenWinOverAStrip)
{
    const SSpriteDesc& s = LoadSprite("rect=\"0, 0, 64, 32\" frames=\"4\"", "<Frame/>");
    ASSERT_EQ(s._frames.size(), 1u);
    // The single Frame has no rect, so it gets an empty rect, and the four-frame strip is not cut.
    EXPECT_EQ(s._frames[0]._texture_rect, core::rect());
}

TEST_F(SpriteCache, SpritesInATextureUseItsAliasUnlessTheyNameTheirOwn)
{
    Load("<Texture alias=\"t\"><Sprite alias=\"in_t\"/><Sprite alias=\"in_u\" texture=\"u\"/>"
         "</Texture><Sprite alias=\"no_texture\"/>");
    EXPECT_EQ(_sprites.GetSprite("in_t")._quad._texture->GetName(), "t");
    EXPECT_EQ(_sprites.GetSprite(std::string("in_u"))._quad._texture->GetName(), "u");
    // A sprite with no texture from its own attribute or an enclosing Texture is not registered.
    EXPECT_FALSE(_sprites.HasSprite("no_texture"));
    EXPECT_TRUE(_sprites.HasSprite(std::string("in_t")));
}

TEST_F(SpriteCache, UnknownAliasesGiveTheSharedEmptyDescription)
{
    for (const char* alias : {"unknown", "", static_cast<const char*>(nullptr)}) {
        const SSpriteDesc& s = _sprites.GetSprite(alias);
        // Every unknown, empty or null alias returns the same object at the same address.
        EXPECT_EQ(&s, &_sprites.GetSprite("unknown"));
        EXPECT_FALSE(s._quad._texture);
        EXPECT_EQ(s._loops, 0);
        EXPECT_EQ(s._quad._render_state, 1);
        EXPECT_EQ(s._quad._vertices[2].z, 0.5f);
        EXPECT_FALSE(_sprites.HasSprite(alias));
    }
}

TEST_F(SpriteCache, AMissingTextureIsTriedAgainOnEveryLookUp)
{
    Load("<Sprite alias=\"s\" texture=\"gone.png\" frames=\"3\" rect=\"0, 0, 8, 8\"/>");
    const SSpriteDesc& s = _sprites.GetSprite("s");
    EXPECT_FALSE(s._quad._texture);
    // A failed texture leaves the size at zero and the strip uncut, since cutting needs the image
    // width.
    EXPECT_EQ(s._texture_size, core::point());
    EXPECT_TRUE(s._frames.empty());
    const int loads = _device.LoadsOf("gone.png");
    _sprites.GetSprite("s");
    // The failure is not cached, so each lookup asks the device again.
    EXPECT_EQ(_device.LoadsOf("gone.png"), loads + 1);
}

TEST_F(SpriteCache, PurgeDetachesTexturesOnlyDescriptionsHold)
{
    Load("<Sprite alias=\"s1\" texture=\"t\"/><Sprite alias=\"s2\" texture=\"t\" frames=\"2\" "
         "rect=\"0, 0, 64, 32\"/><Sprite alias=\"held\" texture=\"u\"/>");
    EXPECT_TRUE(_sprites.LoadResources(nullptr));
    // nullptr loads every script's resources: strip.png and u.png once each.
    EXPECT_EQ(_device.loads.size(), 2u);
    // A sprite built from a description keeps its own copy and texture reference.
    const SSpriteDesc built = _sprites.GetSprite("held");

    EXPECT_TRUE(_sprites.Purge());
    // The copy in built still holds u's texture, so only strip.png is free to purge.
    EXPECT_EQ(_textures.Purge(), 1) << "only the texture of s1 and s2 was free";
    EXPECT_FALSE(_sprites.Purge());

    // The next lookup of s2 fetches strip.png again and cuts its two frames again, which makes a
    // second load.
    EXPECT_EQ(_sprites.GetSprite("s2")._frames.size(), 2u) << "fetched and cut again";
    EXPECT_EQ(_device.LoadsOf("strip.png"), 2);
    EXPECT_EQ(_sprites.GetSprite("held")._quad._texture, built._quad._texture);
    EXPECT_EQ(_device.LoadsOf("u.png"), 1);
}

TEST_F(SpriteCache, LoadResourcesFetchesOneScriptOrRefusesAnUnknownOne)
{
    WriteScript("sprites.xml", "<Sprite alias=\"s\" texture=\"u\"/>");
    _sprites.LoadScript("sprites.xml");
    // An unregistered script path is refused and loads nothing.
    EXPECT_FALSE(_sprites.LoadResources("other.xml"));
    EXPECT_TRUE(_device.loads.empty());
    // The mixed-case path normalises to the registered sprites.xml.
    EXPECT_TRUE(_sprites.LoadResources("Sprites.xml"));
    EXPECT_EQ(_device.LoadsOf("u.png"), 1);
    EXPECT_TRUE(_sprites.FreeResources(nullptr));
}
