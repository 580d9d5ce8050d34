/*
 * Checks the script rules shared by the resource caches through the sprite cache, whose entries
 * reveal which definition won. Each sprite's rect left value tags which definition of an alias
 * survived. The rules covered are path normalisation, reuse of script ids, later definitions
 * winning, depth-first includes, include cycles and missing files. Render-state scripts ignore
 * includes. The last test covers the XML document cache with and without keeping documents.
 */
#include "cache_fixture.h"

using namespace ovra;
using namespace ovra::resources_impl;

namespace {

std::string sprite(const std::string& alias, int left)
{
    return "<Sprite alias=\"" + alias + "\" texture=\"t\" rect=\"" + std::to_string(left) +
           ", 0, 8, 8\"/>";
}

std::string include(const std::string& file) { return "<Include file=\"" + file + "\"/>"; }

} // namespace

// The shared script rules, seen through the sprite cache's entries.
class ScriptRules : public SpriteCachesTest {
protected:
    // The left value written by sprite() identifies which definition of an alias is active.
    float LeftOf(const char* alias) { return _sprites.GetSprite(alias)._texture_rect.left; }
    int WarningsContaining(const std::string& part) const
    {
        int count = 0;
        for (const auto& line : _log.lines)
            count += line.kind == 2 && line.text.find(part) != std::string::npos;
        return count;
    }
};

TEST_F(ScriptRules, EmptyPathsRegisterNothing)
{
    const size_t lines = _log.lines.size();
    EXPECT_EQ(_sprites.LoadScript(""), 0);
    EXPECT_EQ(_sprites.LoadScript(nullptr), 0);
    EXPECT_EQ(_log.lines.size(), lines) << "nothing was read";
    // A missing file still gets an id: an empty path gives 0, but "missing.xml" gives 1.
    EXPECT_EQ(_sprites.LoadScript("missing.xml"), 1);
}

TEST_F(ScriptRules, UnloadsByNormalisedPathAndKeepsAliasesAsWritten)
{
    WriteScript("settings/graphics.xml", sprite("Button", 1) + sprite("button", 2));
    // The path is normalised to lower case with forward slashes, so it matches the file written as
    // "settings/graphics.xml".
    const int id = _sprites.LoadScript("Settings\\Graphics.xml");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(LeftOf("Button"), 1.0f);
    // Aliases keep their case, so "Button" and "button" are two separate entries.
    EXPECT_EQ(LeftOf("button"), 2.0f);

    // The doubled slash and the upper case both normalise to the stored path.
    EXPECT_TRUE(_sprites.UnloadScript("settings//GRAPHICS.xml"));
    EXPECT_FALSE(_sprites.HasSprite("Button"));
    EXPECT_FALSE(_sprites.HasSprite("button"));
    EXPECT_FALSE(_sprites.UnloadScript("settings/graphics.xml"));
}

TEST_F(ScriptRules, IdsAreReusedAfterUnloadAndRestartAfterClear)
{
    WriteScript("a.xml", sprite("a", 1));
    WriteScript("b.xml", sprite("b", 2));
    WriteScript("c.xml", sprite("c", 3));
    EXPECT_EQ(_sprites.LoadScript("a.xml"), 1);
    EXPECT_EQ(_sprites.LoadScript("b.xml"), 2);
    EXPECT_TRUE(_sprites.UnloadScript(1));
    EXPECT_FALSE(_sprites.UnloadScript(1));
    EXPECT_FALSE(_sprites.UnloadScript(0));
    EXPECT_FALSE(_sprites.UnloadScript(9));
    // The id freed by unloading script 1 is handed out again before any new number.
    EXPECT_EQ(_sprites.LoadScript("c.xml"), 1);
    EXPECT_FALSE(_sprites.HasSprite("a"));
    EXPECT_TRUE(_sprites.HasSprite("b"));

    _sprites.Clear();
    EXPECT_FALSE(_sprites.HasSprite("b"));
    EXPECT_FALSE(_sprites.HasSprite("c"));
    // Clear empties the list, so ids start from 1 again.
    EXPECT_EQ(_sprites.LoadScript("b.xml"), 1);
}

TEST_F(ScriptRules, LaterDefinitionsWinAndEarlierReferencesSeeThem)
{
    WriteScript("first.xml", sprite("x", 1) + sprite("x", 2) + sprite("only_first", 5));
    WriteScript("second.xml", sprite("x", 3));
    const int first = _sprites.LoadScript("first.xml");
    const SSpriteDesc& x = _sprites.GetSprite("x");
    // Within one script the second "x" replaces the first, so left is 2.
    EXPECT_EQ(x._texture_rect.left, 2.0f);

    const int second = _sprites.LoadScript("second.xml");
    // The reference taken earlier sees the new value 3. The entry is updated in place, not
    // replaced.
    EXPECT_EQ(x._texture_rect.left, 3.0f);

    EXPECT_TRUE(_sprites.UnloadScript(first));
    EXPECT_TRUE(_sprites.HasSprite("x")) << "the entry moved to the later script";
    EXPECT_FALSE(_sprites.HasSprite("only_first"));
    EXPECT_TRUE(_sprites.UnloadScript(second));
    EXPECT_FALSE(_sprites.HasSprite("x"));
}

TEST_F(ScriptRules, ReloadingAPathMovesItsEntriesToTheNewId)
{
    WriteScript("a.xml", sprite("a", 1));
    EXPECT_EQ(_sprites.LoadScript("a.xml"), 1);
    // Loading the same path again gives a new id, and the sprites move to it.
    EXPECT_EQ(_sprites.LoadScript("a.xml"), 2);
    // The path lookup finds the lowest id, 1, which owns nothing now. The sprite therefore
    // survives until id 2 is unloaded.
    EXPECT_TRUE(_sprites.UnloadScript("a.xml")) << "finds the old id first";
    EXPECT_TRUE(_sprites.HasSprite("a"));
    EXPECT_TRUE(_sprites.UnloadScript("a.xml"));
    EXPECT_FALSE(_sprites.HasSprite("a"));
}

TEST_F(ScriptRules, AMissingScriptStaysRegisteredWithOneWarning)
{
    const int id = _sprites.LoadScript("Data\\Missing.xml");
    EXPECT_NE(id, 0);
    // The warning shows the normalised path. Its missing space before "not" is part of the exact
    // text.
    EXPECT_TRUE(_log.HasWarning("CXmlCache::Get file 'data/missing.xml'not found"));
    EXPECT_TRUE(_sprites.UnloadScript(id));
}

TEST_F(ScriptRules, IncludesAreReadFirstDepthFirstUnderTheIncludingScript)
{
    WriteScript("parts/deep.xml", sprite("deep", 1) + sprite("shared", 1));
    WriteScript("parts/one.xml", include("Parts\\Deep.xml") + sprite("one", 2) +
                                     sprite("shared", 2));
    WriteScript("root.xml", include("") + include("PARTS/one.xml") + sprite("root", 3));
    const int id = _sprites.LoadScript("root.xml");

    EXPECT_EQ(LeftOf("deep"), 1.0f);
    EXPECT_EQ(LeftOf("one"), 2.0f);
    // one.xml reads deep.xml first and then its own elements, so its "shared" (left 2) overwrites
    // deep's (left 1).
    EXPECT_EQ(LeftOf("shared"), 2.0f) << "the includer's own elements come after its includes";
    // The empty include is reported as a missing file with an empty name, and the rest still
    // loads.
    EXPECT_TRUE(_log.HasWarning("CXmlCache::Get file ''not found"));
    // Included files get no id of their own, so their sprites are unloaded only with the root
    // script.
    EXPECT_FALSE(_sprites.UnloadScript("parts/one.xml")) << "included files are not registered";

    EXPECT_TRUE(_sprites.UnloadScript(id));
    EXPECT_FALSE(_sprites.HasSprite("deep"));
    EXPECT_FALSE(_sprites.HasSprite("one"));
}

TEST_F(ScriptRules, AnIncludeCycleIsReadOnceWithAWarning)
{
    WriteScript("a.xml", include("a.xml") + include("b.xml") + sprite("a", 1));
    WriteScript("b.xml", include("A.XML") + sprite("b", 2));
    EXPECT_EQ(_sprites.LoadScript("a.xml"), 1);

    EXPECT_TRUE(_sprites.HasSprite("a"));
    EXPECT_TRUE(_sprites.HasSprite("b"));
    // a.xml including itself and b.xml including "A.XML" each give one warning. Both name 'a.xml'
    // because the paths are normalised.
    EXPECT_EQ(WarningsContaining("'a.xml' includes itself"), 2);
    EXPECT_TRUE(_sprites.UnloadScript("a.xml"));
    EXPECT_FALSE(_sprites.HasSprite("b"));
}

TEST_F(ScriptRules, RenderStateScriptsDoNotFollowIncludes)
{
    WriteScript("inner.xml", "<RenderState alias=\"inner\"/>");
    WriteScript("states.xml", include("inner.xml") + "<RenderState alias=\"outer\"/>");
    _states.LoadScript("states.xml");
    // The include is ignored, so "inner" is unknown and falls back to id 1.
    EXPECT_EQ(_states.GetRenderState("inner"), 1);
    EXPECT_NE(_states.GetRenderState("outer"), 1);
}

TEST_F(CacheTest, XmlCacheKeepsDocumentsOnlyWhenAsked)
{
    Write("doc.xml", "<ResourceScript/>");
    CXmlCache fresh(false);
    // Without keeping, every Get parses a new document, so the two results differ.
    EXPECT_NE(fresh.Get("doc.xml"), fresh.Get("doc.xml"));

    CXmlCache keeping(true);
    // "DOC.xml" finds the file written as "doc.xml", so Get normalises the path.
    const core::ref_ptr<CXmlFile> kept = keeping.Get("DOC.xml");
    ASSERT_TRUE(kept);
    EXPECT_EQ(keeping.Get("doc.xml"), kept);
    keeping.Clear();
    // Clear drops the kept document, so the next Get parses a new one.
    EXPECT_NE(keeping.Get("doc.xml"), kept);
    EXPECT_FALSE(keeping.Get(nullptr));
}
