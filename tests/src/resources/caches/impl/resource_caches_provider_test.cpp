/*
 * Checks that CreateResourceCaches builds every cache from a ResourcesDesc. Scripts named in the
 * description are loaded, and preload flags fetch textures at start. Destroy invalidates handles
 * taken from the provider. When one cache fails during creation, the caches built before it are
 * torn down and the failure is rethrown as a crush_exception. The provider is a singleton, so each
 * test destroys it before the next one creates another.
 */
#include "cache_fixture.h"
#include "core/report.h"
#include "resources/caches/resource_caches_provider.h"

#include <functional>
#include <new>
#include <stdexcept>

using namespace ovra;
using namespace ovra::resources_impl;

class ResourceCachesProvider : public CacheTest {
protected:
    ~ResourceCachesProvider() override
    {
        // Destroys the singleton after each test, including one that ends early, so later tests
        // can create it again.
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
    // The texture and sprite scripts share one file. The Texture element both defines texture "a"
    // and encloses sprite "s".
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

    // Exactly one load shows that the preload fetched the image once and the sprite cache reused
    // it.
    EXPECT_EQ(_device.LoadsOf("pics/a.png"), 1) << "the texture script was loaded and preloaded";
    const auto xml = _provider->GetXmlCache();
    EXPECT_EQ(xml->Get("settings/graphics.xml"), xml->Get("settings/graphics.xml"));
    const auto sprites = _provider->GetSpriteCache();
    EXPECT_EQ(sprites->GetSprite("s")._quad._texture,
              _provider->GetTextureCache()->GetTexture("a", 0));

    _provider->Destroy();
    // Handles taken before Destroy become invalid after it, even though they are still held.
    EXPECT_FALSE(sprites.IsValid());
    EXPECT_FALSE(xml.IsValid());
}

TEST_F(ResourceCachesProvider, CachesWithoutScriptsStartEmpty)
{
    _provider = CreateResourceCaches(ResourcesDesc{});
    // No scripts were loaded at start, so the first script in each cache gets id 1.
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
        // Clearing the load record each round keeps the counts from the false round out of the
        // true round. Destroy at the end of the loop lets the next round create the provider
        // again.
        _device.loads.clear();
        ResourcesDesc desc;
        desc._sprite_script = "sprites.xml";
        desc._sprite_preload = preload;
        desc._font_script = "fonts.xml";
        desc._font_preload = preload;
        _provider = CreateResourceCaches(desc);
        // Without preloading, creating the caches loads no image at all.
        EXPECT_EQ(_device.LoadsOf("pics/s.png"), preload ? 1 : 0);
        EXPECT_EQ(_device.LoadsOf("font.png"), preload ? 1 : 0);
        _provider->Destroy();
    }
}

namespace {

// Loads like the test device, but a load of "fails.png" throws what the test chose; keeps the
// last texture it made so a test can see whether the caches still hold it.
class failing_device : public test_device {
public:
    std::function<void()> fail;
    core::ref_ptr<ITexture> last;

    core::ref_ptr<ITexture> LoadTexture(const char* text, int size, int flags,
                                        const char* name) override
    {
        // The throw happens before the base load, so last keeps the texture from the previous
        // successful load.
        if (std::string(text) == "fails.png")
            fail();
        last = test_device::LoadTexture(text, size, flags, name);
        return last;
    }
};

} // namespace

TEST_F(ResourceCachesProvider, AFailingCacheTakesDownTheCachesMadeBeforeItAndCrushes)
{
    struct failure_case {
        const char* name;
        std::function<void()> fail;
        const char* crush_text;
    };
    const failure_case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); },
         "Resource caches creation fails - no memory"},
        {"other exception", [] { throw std::runtime_error("disk"); },
         "Resource caches creation fails - unknown exception."},
        {"crush", [] { throw core::crush_exception("elsewhere", 7, "own crush"); }, "own crush"},
    };
    failing_device device;
    device.images = {{"pics/a.png", {8, 8}, {8, 8}}};
    // The Holders check depends on device.last, which only works if the caches load textures
    // through this device during the test.
    scoped_cell<IGraphics> graphics{&device};
    WriteScript("textures.xml", "<Texture alias=\"a\" file=\"pics/a.png\"/>");
    WriteScript("sprites.xml", "<Sprite alias=\"s\" texture=\"fails.png\"/>");
    ResourcesDesc desc;
    desc._texture_script = "textures.xml";
    // The texture cache preloads pics/a.png first. The sprite preload then asks for fails.png, so
    // the failure happens after a cache already holds a texture.
    desc._texture_preload = true;
    desc._sprite_script = "sprites.xml";
    desc._sprite_preload = true;

    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        device.fail = c.fail;
        try {
            _provider = CreateResourceCaches(desc);
            ADD_FAILURE() << "the failure was swallowed";
        } catch (const core::crush_exception& crush) {
            EXPECT_STREQ(crush.what(), c.crush_text);
            // Only the translated failures carry the provider's file. A crush_exception passes
            // through with its own file and text.
            if (std::string(c.name) != "crush") {
                EXPECT_EQ(crush.file(), "src/resources/caches/impl/resource_caches_provider_impl");
            }
        }
        EXPECT_FALSE(_provider.IsValid());
        ASSERT_TRUE(device.last);
        // One holder means only device.last still refers to the texture, so the texture cache that
        // loaded it was destroyed.
        EXPECT_EQ(static_cast<test_texture*>(device.last.get())->Holders(), 1)
            << "the texture cache made before the failing sprite cache is gone";
        // Resetting last lets the next case see whether its own creation loaded the texture.
        device.last = nullptr;
    }
}
