/*
 * Tests the GUI cache, which reads panel, glyph, button, track bar, progress bar, check box and
 * indicator kinds from their sections in resource scripts. A kind is named by its kind attribute
 * or by its position, and belongs to the script that defined it last. The tests cover the
 * fallbacks and their error messages, includes and include cycles, script ids, panel textures
 * fetched on first request, fatal broken data and the factory function. The Warnings helper
 * returns the text of kind-2 log lines and clears the log, so each check sees only the messages
 * since the previous one.
 */
#include "cache_fixture.h"
#include "core/report.h"
#include "resources/caches/impl/gui_cache_impl.h"

using namespace ovra;
using namespace ovra::resources_impl;

namespace {

// GUI kinds over the texture cache and the test device; log lines start empty in each test.
class GuiCache : public CacheTest {
protected:
    GuiCache() { _device.images = {{"gui/frame.png", {32, 32}, {32, 32}}}; }

    std::vector<std::string> Warnings()
    {
        std::vector<std::string> texts;
        for (const auto& line : _log.lines)
            if (line.kind == 2)
                texts.push_back(line.text);
        _log.lines.clear();
        return texts;
    }

    CTextureCache _textures{"", false, XmlHandle()};
    CGuiCache _cache{"", XmlHandle(), Handle<ITextureCache>(&_textures)};
};

using texts = std::vector<std::string>;

TEST_F(GuiCache, UnnamedKindsAreNamedByTheirPlaceAndUnknownOnesFallBackToZero)
{
    // Panels without a kind are named by their index in the section: 0, 1 and 2.
    WriteScript("controls.xml", R"(<Panels><Panel texture="a"/><Panel texture="b"/>
                                           <Panel texture="c"/></Panels>
                                   <Glyphs><Glyph kind="ok"><Sprite normal="ok_n"/></Glyph>
                                           <Glyph><Sprite normal="third"/></Glyph></Glyphs>)");
    // The path is given with a capital and still finds the lower-case file; this first script gets
    // id 1.
    EXPECT_EQ(_cache.LoadScript("Controls.xml"), 1);
    EXPECT_EQ(_cache.GetPanel("0")->_texture, "a");
    EXPECT_EQ(_cache.GetPanel("1")->_texture, "b");
    EXPECT_EQ(_cache.GetPanel("2")->_texture, "c");
    // Named and unnamed elements count alike: the unnamed glyph in second place is "1".
    EXPECT_EQ(_cache.GetGlyph("1")->_normal_sprite, "third");
    EXPECT_TRUE(Warnings().empty());

    // An unknown panel kind logs one error and returns the panel named "0".
    EXPECT_EQ(_cache.GetPanel("missing"), _cache.GetPanel("0"));
    EXPECT_EQ(Warnings(), texts{"Error: invalid panel kind: missing!"});
    // No glyph "0": the message for the name, then for "0", and no record.
    EXPECT_EQ(_cache.GetGlyph("missing"), nullptr);
    EXPECT_EQ(Warnings(), (texts{"Error: invalid glyph kind: missing!",
                                 "Error: invalid glyph kind: 0!"}));
    // A null or empty name returns null and logs nothing.
    EXPECT_EQ(_cache.GetGlyph(nullptr), nullptr);
    EXPECT_EQ(_cache.GetGlyph(""), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(GuiCache, EveryFamilyHasItsSectionAndItsMessage)
{
    // One kind k per section. The indicator state with index 3 gives a state list of 4 entries.
    WriteScript("kinds.xml", R"(
        <Panels><Panel kind="k" texture="t"/></Panels>
        <Glyphs><Glyph kind="k"><Sprite normal="g"/></Glyph></Glyphs>
        <Buttons><Button kind="k" width="7"/></Buttons>
        <TrackBars><TrackBar kind="k" width="8"/></TrackBars>
        <ProgressBars><ProgressBar kind="k" type="MULTI_IMAGE"/></ProgressBars>
        <CheckBoxes><CheckBox kind="k"><Box sprite="b"/><Check sprite="c"/></CheckBox></CheckBoxes>
        <Indicators><Indicator kind="k"><State index="3"/></Indicator></Indicators>)");
    _cache.LoadScript("kinds.xml");
    EXPECT_EQ(_cache.GetPanel("k")->_texture, "t");
    EXPECT_EQ(_cache.GetGlyph("k")->_normal_sprite, "g");
    EXPECT_EQ(_cache.GetButton("k")->_width, 7.0f);
    EXPECT_EQ(_cache.GetTrackBar("k")->_width, 8.0f);
    EXPECT_EQ(_cache.GetProgressBar("k")->_type, PROGRESS_MULTI_IMAGE);
    EXPECT_EQ(_cache.GetCheckBox("k")->_check._sprite, "c");
    EXPECT_EQ(_cache.GetIndicator("k")->_states.size(), 4u);
    EXPECT_TRUE(Warnings().empty());

    _cache.GetPanel("x");
    _cache.GetGlyph("x");
    _cache.GetButton("x");
    _cache.GetTrackBar("x");
    _cache.GetProgressBar("x");
    _cache.GetCheckBox("x");
    _cache.GetIndicator("x");
    // Each family logs the requested name and then "0", in call order.
    const texts families = {"panel", "glyph", "button", "track bar", "progress bar",
                            "check box", "indicator"};
    texts expected;
    for (const std::string& family : families)
        for (const char* name : {"x", "0"})
            expected.push_back("Error: invalid " + family + " kind: " + name + "!");
    EXPECT_EQ(Warnings(), expected);
}

TEST_F(GuiCache, KindsGoWithTheScriptThatDefinedThemLast)
{
    // The include path uses a backslash and capitals, and is read from shared/inc.xml.
    WriteScript("one.xml", R"(<Include file="Shared\Inc.xml"/>
                              <Buttons><Button kind="both" width="1"/><Button kind="mine" width="1"/>
                                       <Button kind="mine" width="2"/></Buttons>)");
    WriteScript("shared/inc.xml", R"(<Buttons><Button kind="included" width="5"/></Buttons>)");
    WriteScript("two.xml", R"(<Buttons><Button kind="both" width="3"/></Buttons>)");
    const int one = _cache.LoadScript("one.xml");
    // The pointer is kept to check that a later definition updates the same object.
    SGuiButtonDesc* const both = _cache.GetButton("both");
    EXPECT_EQ(_cache.GetButton("mine")->_width, 2.0f) << "the later element wins";
    EXPECT_EQ(_cache.GetButton("included")->_width, 5.0f);

    const int two = _cache.LoadScript("two.xml");
    EXPECT_EQ(_cache.GetButton("both"), both) << "redefined in place";
    EXPECT_EQ(both->_width, 3.0f);

    // Unloading one.xml keeps both, because two.xml defined it last. It removes mine and the kind
    // read through the include.
    EXPECT_TRUE(_cache.UnloadScript(one));
    EXPECT_EQ(_cache.GetButton("both"), both) << "the later script keeps it";
    _log.lines.clear();
    EXPECT_EQ(_cache.GetButton("included"), nullptr) << "gone with the including script";
    EXPECT_EQ(_cache.GetButton("mine"), nullptr);
    EXPECT_TRUE(_cache.UnloadScript("TWO.xml"));
    EXPECT_EQ(_cache.GetButton("both"), nullptr);

    // After both unloads no id is known: 0, the freed ids and an id never handed out all return
    // false.
    for (int id : {0, one, two, 9})
        EXPECT_FALSE(_cache.UnloadScript(id)) << id;
    EXPECT_FALSE(_cache.UnloadScript("two.xml"));
    // An empty path gets id 0.
    EXPECT_EQ(_cache.LoadScript(""), 0);
}

TEST_F(GuiCache, LoadingAPathTwiceGivesANewIdToEveryKind)
{
    WriteScript("kinds.xml", R"(<Glyphs><Glyph kind="g"><Sprite normal="n"/></Glyph></Glyphs>)");
    const int first = _cache.LoadScript("kinds.xml");
    // Reading the same path again gives a new id, and each kind moves to it.
    const int second = _cache.LoadScript("kinds.xml");
    EXPECT_NE(first, second);
    EXPECT_TRUE(_cache.UnloadScript(first));
    EXPECT_NE(_cache.GetGlyph("g"), nullptr) << "the second reading owns it";
    EXPECT_TRUE(_cache.UnloadScript(second));
    _log.lines.clear();
    EXPECT_EQ(_cache.GetGlyph("g"), nullptr);

    _cache.LoadScript("kinds.xml");
    _cache.Clear();
    EXPECT_EQ(_cache.GetGlyph("g"), nullptr);
    // Clear also restarts the id count at 1.
    EXPECT_EQ(_cache.LoadScript("kinds.xml"), 1) << "ids start again";
    // LoadResources with a loaded path and FreeResources with null both return true.
    EXPECT_TRUE(_cache.LoadResources("kinds.xml") && _cache.FreeResources(nullptr));
}

TEST_F(GuiCache, IncludeCyclesAreReadOnceWithAWarning)
{
    WriteScript("a.xml", R"(<Include file="b.xml"/><Panels><Panel kind="a"/></Panels>)");
    WriteScript("b.xml", R"(<Include file="a.xml"/><Panels><Panel kind="b"/></Panels>)");
    // a includes b and b includes a again. The second include is skipped with one warning naming
    // a.xml, and both panels load under the one id.
    const int id = _cache.LoadScript("a.xml");
    EXPECT_EQ(Warnings(), texts{"Resource script 'a.xml' includes itself; include skipped"});
    EXPECT_NE(_cache.GetPanel("a"), nullptr);
    EXPECT_NE(_cache.GetPanel("b"), nullptr);
    EXPECT_TRUE(_cache.UnloadScript(id));
}

TEST_F(GuiCache, PanelTextureIsResolvedOnItsFirstRequest)
{
    WriteScript("kinds.xml", R"(<Panels><Panel kind="framed" texture="gui/frame.png"/>
                                        <Panel kind="lost" texture="gui/lost.png"/></Panels>)");
    _cache.LoadScript("kinds.xml");
    // Loading the script alone reads no image.
    EXPECT_TRUE(_device.loads.empty());
    const SGuiPanelDesc* framed = _cache.GetPanel("framed");
    ASSERT_TRUE(framed->_texture_ptr);
    EXPECT_EQ(framed->_texture_ptr->GetName(), "gui/frame.png");
    _cache.GetPanel("framed");
    // The texture is kept, so the second request makes no new load.
    EXPECT_EQ(_device.loads.size(), 1u);

    // A texture that cannot be had is asked for again next time.
    EXPECT_FALSE(_cache.GetPanel("lost")->_texture_ptr);
    _cache.GetPanel("lost");
    // Each request for lost tries again: one load for frame and two for lost make three.
    EXPECT_EQ(_device.loads.size(), 3u);
}

TEST_F(GuiCache, BrokenKindDataIsFatalAndNamesFileAndKind)
{
    // The second Glyph has no Sprite child, and its kind is its position, "1".
    WriteScript("include.xml", R"(<Glyphs><Glyph kind="good"><Sprite normal="n"/></Glyph>
                                          <Glyph/></Glyphs>)");
    WriteScript("kinds.xml", R"(<Include file="include.xml"/>)");
    try {
        _cache.LoadScript("kinds.xml");
        ADD_FAILURE() << "no crush report";
    } catch (const core::crush_exception& crush) {
        // The crush message names the failed check, the kind and the included file, not kinds.xml.
        EXPECT_STREQ(crush.what(), "sprite_node.IsValid() (kind '1' in 'include.xml')");
    }
}

TEST_F(GuiCache, FactoryLoadsTheStartUpScript)
{
    // The start-up path below is given with a capital and matched to this lower-case file.
    WriteScript("settings/controls.xml", R"(<Panels><Panel texture="t"/></Panels>)");
    ResourcesDesc desc;
    desc._gui_script = "Settings/controls.xml";
    SCacheHandles handles;
    handles._xml = XmlHandle();
    handles._texture = Handle<ITextureCache>(&_textures);
    // CreateGuiCache loads the description's _gui_script at once, reading it through the handles
    // given.
    const std::unique_ptr<IGuiCache> cache = CreateGuiCache(desc, handles);
    EXPECT_EQ(cache->GetPanel("0")->_texture, "t");
    EXPECT_TRUE(cache->UnloadScript("settings/controls.xml"));
}

} // namespace
