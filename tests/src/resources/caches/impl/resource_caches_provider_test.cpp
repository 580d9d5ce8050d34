#include "cache_fixture.h"
#include "resources/caches/resource_caches_provider.h"

using namespace ovra;
using namespace ovra::resources_impl;

class ResourceCachesProvider : public CacheTest {
protected:
    ~ResourceCachesProvider() override
    {
        if (_provider.IsValid())
            _provider->Destroy();
    }

    core::singleton_ref<IResourceCachesProvider> _provider;
};

TEST_F(ResourceCachesProvider, MakesEveryCacheFromTheStartUpDescription)
{
    _device.images = {{"pics/a.png", {8, 8}, {8, 8}}};
    WriteScript("settings/graphics.xml", "<Texture alias=\"a\" file=\"pics/a.png\">"
                                         "<Sprite alias=\"s\" rect=\"0, 0, 8, 8\"/></Texture>");
    ResourcesDesc desc;
    desc._xml_flag = true;
    desc._texture_script = "Settings\\Graphics.xml";
    desc._texture_preload = true;
    desc._sprite_script = "Settings\\Graphics.xml";
    _provider = CreateResourceCaches(desc);
    ASSERT_TRUE(_provider.IsValid());

    EXPECT_TRUE(_provider->GetXmlCache().IsValid());
    EXPECT_TRUE(_provider->GetRenderStateCache().IsValid());
    EXPECT_TRUE(_provider->GetSoundCache().IsValid());
    EXPECT_TRUE(_provider->GetMusicCache().IsValid());
    EXPECT_TRUE(_provider->GetFontCache().IsValid());
    EXPECT_TRUE(_provider->GetLocaleCache().IsValid());
    EXPECT_TRUE(_provider->GetGuiCache().IsValid());
    EXPECT_TRUE(_provider->GetCursorCache().IsValid());

    EXPECT_EQ(_device.LoadsOf("pics/a.png"), 1) << "the texture script was loaded and preloaded";
    const auto xml = _provider->GetXmlCache();
    EXPECT_EQ(xml->Get("settings/graphics.xml"), xml->Get("settings/graphics.xml"));
    const auto sprites = _provider->GetSpriteCache();
    EXPECT_EQ(sprites->GetSprite("s")._quad._texture,
              _provider->GetTextureCache()->GetTexture("a", 0));

    _provider->Destroy();
    EXPECT_FALSE(sprites.IsValid());
    EXPECT_FALSE(xml.IsValid());
}

TEST_F(ResourceCachesProvider, CachesWithoutScriptsStartEmpty)
{
    _provider = CreateResourceCaches(ResourcesDesc{});
    EXPECT_EQ(_provider->GetTextureCache()->LoadScript("first.xml"), 1);
    EXPECT_EQ(_provider->GetGuiCache()->LoadScript("first.xml"), 1);
    EXPECT_TRUE(_device.loads.empty());
}

TEST_F(ResourceCachesProvider, PreloadFlagsFetchTheTexturesOfSpritesAndFontsAtStart)
{
    _device.images = {{"pics/s.png", {8, 8}, {8, 8}}, {"font.png", {16, 16}, {16, 16}}};
    WriteScript("sprites.xml", "<Sprite alias=\"s\" texture=\"pics/s.png\" rect=\"0, 0, 8, 8\"/>");
    WriteScript("fonts.xml", "<Font alias=\"f\" texture=\"font.png\" unknown_letter=\"65\"/>");
    for (const bool preload : {false, true}) {
        SCOPED_TRACE(preload ? "preload" : "on demand");
        _device.loads.clear();
        ResourcesDesc desc;
        desc._sprite_script = "sprites.xml";
        desc._sprite_preload = preload;
        desc._font_script = "fonts.xml";
        desc._font_preload = preload;
        _provider = CreateResourceCaches(desc);
        EXPECT_EQ(_device.LoadsOf("pics/s.png"), preload ? 1 : 0);
        EXPECT_EQ(_device.LoadsOf("font.png"), preload ? 1 : 0);
        _provider->Destroy();
    }
}
