/*
 * Tests the texture cache against the fixture's fake device, which records every file load and
 * gray copy. The constructor gives the device its images and loads one alias script; each test
 * then calls the cache's look-up, add, remove, purge, resource-loading or dump methods and checks
 * the recorded loads, the returned objects and their holder counts. Loading a script alone loads
 * no file, so the recorded loads start empty in every test.
 */
#include "cache_fixture.h"
#include "resources/caches/impl/texture_cache_impl.h"

using namespace ovra;
using namespace ovra::resources_impl;

class TextureCache : public CacheTest {
protected:
    TextureCache()
    {
        _device.images = {{"pics/a.png", {64, 64}, {60, 50}},
                          {"pics/b.png", {128, 128}, {128, 100}},
                          {"Data\\Pics\\A.png", {32, 32}, {32, 32}},
                          {"data/pics/a.png", {32, 32}, {32, 32}},
                          {"back.png", {16, 16}, {16, 16}}};
        // The script covers both bad shapes: "no_file" has an alias but no file, and the last
        // element has a file but no alias.
        WriteScript("textures.xml",
                    "<Texture alias=\"a\" file=\"pics/a.png\" mipmap=\"true\"/>"
                    "<Texture alias=\"b\" file=\"pics/b.png\" gray=\"1\"/>"
                    "<Texture alias=\"no_file\"/>"
                    "<Texture file=\"pics/a.png\"/>");
        _cache.LoadScript("textures.xml");
    }

    // A texture nobody else holds, as a script or a look-up leaves it.
    static int Holders(const core::ref_ptr<ITexture>& texture)
    {
        return static_cast<test_texture*>(texture.get())->Holders();
    }

    // A fresh cache per test, with the script already read but no texture loaded.
    CTextureCache _cache{"", false, XmlHandle()};
};

TEST_F(TextureCache, AliasesLoadOnFirstUseWithTheirScriptFlags)
{
    EXPECT_TRUE(_device.loads.empty());
    const core::ref_ptr<ITexture> a = _cache.GetTexture("a", 0);
    ASSERT_TRUE(a);
    ASSERT_EQ(_device.loads.size(), 1u);
    EXPECT_EQ(_device.loads[0].file, "pics/a.png");
    // The flags come from the script's mipmap attribute, not from the 0 passed by the caller.
    EXPECT_EQ(_device.loads[0].flags, TEXTURE_MIPMAP);
    EXPECT_EQ(a->GetName(), "a");
    // An alias entry ignores the caller's flags: asking with TEXTURE_GRAY returns the cached
    // object and loads nothing.
    EXPECT_EQ(_cache.GetTexture(std::string("a"), TEXTURE_GRAY), a);
    EXPECT_EQ(_device.loads.size(), 1u);

    _cache.GetTexture("b", 0);
    EXPECT_EQ(_device.loads.back().flags, TEXTURE_GRAY);
}

TEST_F(TextureCache, EmptyNamesGiveNullAndLoadNothing)
{
    EXPECT_FALSE(_cache.GetTexture(nullptr, 0));
    EXPECT_FALSE(_cache.GetTexture("", 0));
    EXPECT_FALSE(_cache.GetTexture("no_file", 0)) << "an element without a file is skipped";
    // Null and empty names never reach the device; only the skipped "no_file" alias does, and it
    // is tried as a file name.
    EXPECT_EQ(_device.loads.size(), 1u);
    EXPECT_EQ(_device.loads[0].file, "no_file");
}

TEST_F(TextureCache, FilePathsAreKeyedByNormalisedPathAndFlags)
{
    struct key_case {
        const char* name;
        int flags;
        const char* key;
    };
    // The key lower-cases the path and turns backslashes into slashes. Flags 1 add "(1)", flags 2
    // add only a "(gray)" prefix, and flags 3 add both, giving "(gray)data/pics/a.png(3)".
    const key_case cases[] = {
        {"Data\\Pics\\A.png", 0, "data/pics/a.png"},
        {"data/pics/a.png", 1, "data/pics/a.png(1)"},
        {"data/pics/a.png", 2, "(gray)data/pics/a.png"},
        {"data/pics/a.png", 3, "(gray)data/pics/a.png(3)"},
    };
    for (const key_case& c : cases) {
        const core::ref_ptr<ITexture> texture = _cache.GetTexture(c.name, c.flags);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->GetName(), c.key);
        // The device gets the name as the caller wrote it, not the normalised key.
        EXPECT_EQ(_device.loads.back().file, c.name);
        EXPECT_EQ(_device.loads.back().flags, c.flags);
    }
    const size_t loads = _device.loads.size();
    EXPECT_EQ(_cache.GetTexture("data/pics/a.png", 0)->GetName(), "data/pics/a.png");
    // The backslash spelling with flags 0 made the entry "data/pics/a.png", so this request finds
    // it and does not load.
    EXPECT_EQ(_device.loads.size(), loads) << "the two spellings share one entry";
}

TEST_F(TextureCache, AnUnknownAliasIsTriedAsAFileAndNotKept)
{
    EXPECT_FALSE(_cache.GetTexture("nothing", 0));
    EXPECT_FALSE(_cache.GetTexture("nothing", 0));
    // A failed load leaves no entry, so each request reaches the device again.
    EXPECT_EQ(_device.LoadsOf("nothing"), 2);
}

TEST_F(TextureCache, GrayCopiesAreKeyedByTheSourceName)
{
    const core::ref_ptr<ITexture> back = _cache.GetTexture("back.png", 0);
    const core::ref_ptr<ITexture> gray = _cache.GetGrayTexture(back);
    ASSERT_TRUE(gray);
    // The copy's name has an upper-case "(GRAY)" prefix, which differs from the "(gray)" key
    // prefix of a file loaded with flags 2.
    EXPECT_EQ(gray->GetName(), "(GRAY)back.png");
    EXPECT_EQ(_cache.GetGrayTexture(back), gray);
    // Asking for a gray copy of a gray copy returns that copy, so only one copy is ever made.
    EXPECT_EQ(_cache.GetGrayTexture(gray), gray);
    EXPECT_EQ(_device.gray_copies.size(), 1u);
    EXPECT_FALSE(_cache.GetGrayTexture(nullptr));
}

TEST_F(TextureCache, PurgeReleasesOnlyWhatNobodyElseHoldsAndReloadsIt)
{
    core::ref_ptr<ITexture> a = _cache.GetTexture("a", 0);
    const core::ref_ptr<ITexture> b = _cache.GetTexture("b", 0);
    // Purge returns how many entries it released; both textures are still held here, so it
    // releases none.
    EXPECT_EQ(_cache.Purge(), 0);

    a = nullptr;
    EXPECT_EQ(_cache.Purge(), 1);
    EXPECT_EQ(_cache.GetTexture("b", 0), b);
    a = _cache.GetTexture("a", 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(_device.LoadsOf("pics/a.png"), 2);
    // The reload uses the alias's script flags again.
    EXPECT_EQ(_device.loads.back().flags, TEXTURE_MIPMAP);
}

TEST_F(TextureCache, PurgedGrayCopiesAreMadeAgain)
{
    const core::ref_ptr<ITexture> back = _cache.GetTexture("back.png", 0);
    _cache.GetGrayTexture(back);
    // Only the cache holds the gray copy, so Purge releases it even though its source is still
    // held.
    EXPECT_EQ(_cache.Purge(), 1);
    EXPECT_TRUE(_cache.GetGrayTexture(back));
    EXPECT_EQ(_device.gray_copies.size(), 2u);
}

TEST_F(TextureCache, AddedTexturesSurvivePurgeSinceTheyCannotBeMadeAgain)
{
    test_texture* made = new test_texture("made", false, {8, 8}, {8, 8});
    EXPECT_TRUE(_cache.AddTexture(core::ref_ptr<ITexture>(made)));
    EXPECT_EQ(made->Holders(), 1);
    EXPECT_EQ(_cache.Purge(), 0);
    EXPECT_EQ(_cache.GetTexture("made", 0).get(), made);
    EXPECT_TRUE(_device.loads.empty());

    EXPECT_FALSE(_cache.AddTexture(nullptr));
    // A texture with an empty name is refused.
    EXPECT_FALSE(_cache.AddTexture(new test_texture("", false, {8, 8}, {8, 8})));
}

TEST_F(TextureCache, AddAndRemoveWorkByTheTexturesName)
{
    const core::ref_ptr<ITexture> replacement = new test_texture("a", false, {8, 8}, {8, 8});
    EXPECT_TRUE(_cache.AddTexture(replacement));
    // The added texture takes the name "a" ahead of the script alias, so nothing is loaded.
    EXPECT_EQ(_cache.GetTexture("a", 0), replacement);
    EXPECT_TRUE(_device.loads.empty());

    EXPECT_TRUE(_cache.RemoveTexture(replacement));
    EXPECT_FALSE(_cache.RemoveTexture(replacement));
    EXPECT_EQ(Holders(replacement), 1) << "the texture lives on with its holder";
    // After the removal "a" gives neither the added texture nor the script's file.
    EXPECT_FALSE(_cache.GetTexture("a", 0));
}

TEST_F(TextureCache, ARedefinedAliasReleasesTheOldTexture)
{
    const core::ref_ptr<ITexture> old = _cache.GetTexture("a", 0);
    WriteScript("later.xml", "<Texture alias=\"a\" file=\"pics/b.png\"/>");
    _cache.LoadScript("later.xml");
    // Redefining the alias drops the cache's reference, leaving only the test's.
    EXPECT_EQ(Holders(old), 1);
    _cache.GetTexture("a", 0);
    EXPECT_EQ(_device.loads.back().file, "pics/b.png");
    // Flags 0, because the new element has no mipmap attribute.
    EXPECT_EQ(_device.loads.back().flags, 0);
}

TEST_F(TextureCache, LoadResourcesLoadsOneScriptOrAll)
{
    WriteScript("more.xml", "<Texture alias=\"back\" file=\"back.png\"/>");
    _cache.LoadScript("more.xml");
    EXPECT_FALSE(_cache.LoadResources("unknown.xml"));
    // Script names match regardless of case, and only that script's aliases load.
    EXPECT_TRUE(_cache.LoadResources("MORE.xml"));
    ASSERT_EQ(_device.loads.size(), 1u);
    EXPECT_EQ(_device.loads[0].file, "back.png");
    EXPECT_TRUE(_cache.LoadResources(nullptr));
    // A null name loads every script: "a" and "b" add two loads, and "back" is not loaded again.
    EXPECT_EQ(_device.loads.size(), 3u);
}

TEST_F(TextureCache, DumpListsLoadedTexturesByNameOrSize)
{
    _cache.GetTexture("b", 0);
    _cache.GetTexture("a", 0);
    _log.lines.clear();
    _cache.Dump(1);
    ASSERT_EQ(_log.lines.size(), 3u);
    // Each size is four bytes per pixel of the image's first size pair: 64*64*4 = 16384 and
    // 128*128*4 = 65536, which sum to 81920. Lines show file paths, not alias names.
    EXPECT_EQ(_log.lines[0].text, "TEXTURES. Full size 81920");
    EXPECT_EQ(_log.lines[1].text, "16384\t: pics/a.png");
    EXPECT_EQ(_log.lines[2].text, "65536\t: pics/b.png");

    _log.lines.clear();
    _cache.Dump(0);
    ASSERT_EQ(_log.lines.size(), 3u);
    // With mode 0, "b", the first one loaded, is listed first; with mode 1 the smaller texture
    // comes first.
    EXPECT_EQ(_log.lines[1].text, "65536\t: pics/b.png");
}
