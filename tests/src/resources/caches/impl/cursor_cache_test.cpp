/*
 * Tests the cursor cache, which reads Cursor elements from resource scripts into cursor
 * descriptions. The tests check each attribute's parsing, the system-cursor words, the description
 * returned for aliases that are absent, and that descriptions leave with the script that defined
 * them. Each test writes its scripts into the fixture's fresh folder and reads them through the
 * fixture's XML cache handle.
 */
#include "cache_fixture.h"

#include "resources/caches/impl/cursor_cache_impl.h"

using namespace ovra;
using resources_impl::CCursorCache;

TEST_F(CacheTest, CursorScriptsReadEveryKey)
{
    // The sprite mode list ends in an unknown word after a comma, and the emitter modes are
    // separated by a space; in both lists only the known words set flags.
    WriteScript("cursors.xml",
                R"(<Cursor alias="default" sprite="arrow" sprite_mode="ANIMATE|TAILED, junk"
                           ani_pause="1.5" emitter="sparks" emitter_mode="ONTOP MOVEASWHOLE"
                           emitter_offset="4, -2" system="HAND"/>
                   <Cursor alias="lower" sprite_mode="animate" system="hand"/>
                   <Cursor sprite="nameless"/>)");
    // A path given to the constructor is loaded at once; the next test passes an empty path and
    // calls LoadScript instead.
    CCursorCache cache("cursors.xml", XmlHandle());
    const SCursorDesc& desc = cache.GetCursor("default");
    EXPECT_EQ(desc._sprite, "arrow");
    EXPECT_EQ(desc._sprite_mode, CURSOR_SPRITE_ANIMATE | CURSOR_SPRITE_TAILED);
    EXPECT_FLOAT_EQ(desc._ani_pause, 1.5f);
    EXPECT_EQ(desc._emitter, "sparks");
    EXPECT_EQ(desc._emitter_mode, CURSOR_EMITTER_ONTOP | CURSOR_EMITTER_MOVEASWHOLE);
    EXPECT_EQ(desc._emitter_offset, (core::point{4.0f, -2.0f}));
    EXPECT_EQ(desc._system, SYSTEM_CURSOR_HAND);
    // Words are matched in capitals only.
    EXPECT_EQ(cache.GetCursor("lower")._sprite_mode, 0);
    EXPECT_EQ(cache.GetCursor("lower")._system, SYSTEM_CURSOR_NONE);
}

TEST_F(CacheTest, CursorSystemWordsAndUnknownAliases)
{
    // Each word is paired with the shape number it should give. The empty value, NONE and the
    // unknown BEAM all give 0. Aliases are "c" plus the word, so the empty word has the alias "c".
    const std::pair<const char*, int> words[] = {
        {"", 0}, {"NONE", 0}, {"ARROW", 1}, {"HELP", 2}, {"IBEAM", 3},
        {"WAIT", 4}, {"HAND", 5}, {"CROSS", 6}, {"BEAM", 0}};
    std::string body;
    for (const auto& [word, shape] : words)
        body += "<Cursor alias=\"c" + std::string(word) + "\" system=\"" + word + "\"/>";
    WriteScript("cursors.xml", body);
    CCursorCache cache("", XmlHandle());
    // The first script loaded by a new cache gets id 1.
    EXPECT_EQ(cache.LoadScript("cursors.xml"), 1);
    for (const auto& [word, shape] : words)
        EXPECT_EQ(cache.GetCursor(("c" + std::string(word)).c_str())._system, shape) << word;
    _log.lines.clear();
    // A null, empty or unknown alias returns a description with the ARROW system cursor and no
    // sprite or emitter, and writes nothing to the log.
    for (const char* alias : {static_cast<const char*>(nullptr), "", "unknown"}) {
        const SCursorDesc& base = cache.GetCursor(alias);
        EXPECT_EQ(base._system, SYSTEM_CURSOR_ARROW);
        EXPECT_TRUE(base._sprite.empty() && base._emitter.empty());
    }
    EXPECT_TRUE(_log.lines.empty());
}

TEST_F(CacheTest, CursorsGoWithTheirScript)
{
    WriteScript("one.xml", R"(<Cursor alias="a" system="WAIT"/><Cursor alias="b" system="HAND"/>)");
    WriteScript("two.xml", R"(<Cursor alias="b" system="IBEAM"/>)");
    CCursorCache cache("", XmlHandle());
    cache.LoadScript("one.xml");
    cache.LoadScript("two.xml");
    EXPECT_EQ(cache.GetCursor("b")._system, SYSTEM_CURSOR_IBEAM);
    EXPECT_TRUE(cache.UnloadScript("two.xml"));
    // Unloading two.xml removes b entirely: b falls back to ARROW instead of returning to
    // one.xml's HAND.
    EXPECT_EQ(cache.GetCursor("b")._system, SYSTEM_CURSOR_ARROW);
    EXPECT_EQ(cache.GetCursor("a")._system, SYSTEM_CURSOR_WAIT);
    // The path is already unloaded, so the second call finds nothing.
    EXPECT_FALSE(cache.UnloadScript("two.xml"));
    // Clear drops the cursors of every loaded script.
    cache.Clear();
    EXPECT_EQ(cache.GetCursor("a")._system, SYSTEM_CURSOR_ARROW);
}
