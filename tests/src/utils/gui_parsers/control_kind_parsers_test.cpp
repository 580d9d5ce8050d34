/*
 * Tests of the control-kind parsers for offset glyphs, track bars, progress bars, check boxes and
 * indicators. Each case builds XML text, parses it through test::read or test::element, and checks
 * the filled struct. The checks cover which children are read for each orientation, how percent
 * stages are ordered and deduplicated, and which parts are required and raise a fatal report
 * through test::crush_of. They also cover how indicator states are placed by index.
 */
#include "read_kind.h"
#include "utils/gui_parsers/control_kind_parsers.h"

#include <gtest/gtest.h>

using namespace ovra;
using test::crush_of;
using test::element;
using test::read;

namespace {

constexpr const char* arrow = R"(<Sprite normal="arrow"/>)";

// Wraps the one-sprite arrow in an element of the given name. For example, glyph("G",
// "width=\"3\"") gives <G width="3"><Sprite normal="arrow"/></G>.
std::string glyph(const char* name, const char* attributes = "")
{
    return std::string("<") + name + " " + attributes + ">" + arrow + "</" + name + ">";
}

TEST(GuiControlKinds, GlyphWithOffsetNeedsItsElement)
{
    SGuiOffsetGlyph desc;
    // A null node fails and leaves the struct untouched.
    EXPECT_FALSE(ParseGlyphWithOffset(CXmlNode(), desc));
    EXPECT_TRUE(desc._normal_sprite.empty());
    EXPECT_TRUE(ParseGlyphWithOffset(element(glyph("G", R"(offset="5, 6" width="3")")), desc));
    EXPECT_EQ(desc._normal_sprite, "arrow");
    EXPECT_EQ(desc._offset, (core::point{5, 6}));
    EXPECT_EQ(desc._width, 3.0f);
}

TEST(GuiControlKinds, TrackBarArrowsFollowTheDirection)
{
    struct Case {
        const char* label;
        std::string body;
        bool vertical, has_arrows;
    };
    // Horizontal bars read LeftGlyph and RightGlyph, and vertical ones read TopGlyph and
    // BottomGlyph. Arrows count only when both glyphs of the direction's pair are present.
    const Case cases[] = {
        {"horizontal pair", glyph("LeftGlyph") + glyph("RightGlyph"), false, true},
        {"right alone", glyph("RightGlyph"), false, false},
        {"vertical ignores left and right", glyph("LeftGlyph") + glyph("RightGlyph"), true,
         false},
        {"vertical pair", glyph("TopGlyph") + glyph("BottomGlyph"), true, true},
    };
    for (const Case& c : cases) {
        const SGuiTrackBarDesc bar =
            read(ParseTrackBarDesc, std::string("<TrackBar vertical=\"") +
                                        (c.vertical ? "1" : "0") + "\">" + c.body +
                                        "</TrackBar>");
        EXPECT_EQ(bar._vertical, c.vertical) << c.label;
        EXPECT_EQ(bar._has_arrows, c.has_arrows) << c.label;
        // A second arrow without a first is not read.
        EXPECT_EQ(bar._second_arrow._normal_sprite.empty(), !c.has_arrows) << c.label;
    }
}

TEST(GuiControlKinds, TrackBarBackAndThumb)
{
    const SGuiTrackBarDesc bar = read(ParseTrackBarDesc, R"(
        <TrackBar width="200" height="20">
          <Back sprite="rail" width="180" height="8" margin="4, 2" offset="10, 6" tiled="1"/>
          <ThumbGlyph margin="3, 1" offset="0, -2"><Sprite normal="knob"/></ThumbGlyph>
        </TrackBar>)");
    EXPECT_EQ(bar._width, 200.0f);
    EXPECT_EQ(bar._height, 20.0f);
    EXPECT_TRUE(bar._has_back);
    EXPECT_EQ(bar._back_sprite, "rail");
    EXPECT_EQ(bar._back_width, 180.0f);
    EXPECT_EQ(bar._back_margin, (core::point{4, 2}));
    EXPECT_EQ(bar._back_offset, (core::point{10, 6}));
    EXPECT_TRUE(bar._back_tiled);
    EXPECT_TRUE(bar._has_thumb);
    EXPECT_EQ(bar._thumb._normal_sprite, "knob");
    EXPECT_EQ(bar._thumb_margin, (core::point{3, 1}));
    EXPECT_EQ(bar._thumb_offset, (core::point{0, -2}));
    // Without a Back element _has_back stays false.
    EXPECT_FALSE(read(ParseTrackBarDesc, "<TrackBar/>")._has_back);
}

TEST(GuiControlKinds, ProgressBarTypeWords)
{
    // Type words are case-sensitive; an unknown or empty word falls back to LINEAR.
    const std::pair<const char*, int> cases[] = {
        {"LINEAR", PROGRESS_LINEAR},
        {"DISCRETE_SINGLE", PROGRESS_DISCRETE_SINGLE},
        {"DISCRETE_MULTIPLE", PROGRESS_DISCRETE_MULTIPLE},
        {"MULTI_IMAGE", PROGRESS_MULTI_IMAGE},
        {"multi_image", PROGRESS_LINEAR},
        {"", PROGRESS_LINEAR},
    };
    for (const auto& [word, type] : cases)
        EXPECT_EQ(ParseProgressBarType(word), type) << word;
}

TEST(GuiControlKinds, ProgressBarPiecesCrestAndStages)
{
    const SGuiProgressBarDesc bar = read(ParseProgressBarDesc, R"(
        <ProgressBar type="DISCRETE_MULTIPLE" width="100" height="10" vertical="1" fill_speed="0.5">
          <Discretes><Discrete sprite="a" width="4" height="5" offset="1, 1"/>
                     <Discrete sprite="b"/></Discretes>
          <Crest sprite="" emitter="sparks" width="6" height="7" offset="2, 3">
            <Sizes><Stage percent="80" width="8" height="8"/>
                   <Stage percent="10" width="1" height="2"/>
                   <Stage percent="80" width="99" height="99"/></Sizes>
          </Crest>
          <Colors><Stage percent="50" color="ff00ff00"/><Stage percent="0" color="ffff0000"/>
                  <Stage percent="50" color="ff0000ff"/></Colors>
        </ProgressBar>)");
    EXPECT_EQ(bar._type, PROGRESS_DISCRETE_MULTIPLE);
    EXPECT_TRUE(bar._vertical);
    EXPECT_EQ(bar._fill_speed, 0.5f);
    // Discretes keep document order, including one that gives only a sprite.
    ASSERT_EQ(bar._discretes.size(), 2u);
    EXPECT_EQ(bar._discretes[0]._sprite, "a");
    EXPECT_EQ(bar._discretes[0]._height, 5.0f);
    EXPECT_EQ(bar._discretes[1]._sprite, "b");

    EXPECT_TRUE(bar._has_crest);
    // An empty crest sprite makes the crest an emitter named by the emitter attribute. A non-empty
    // sprite wins instead, as sprite_crest shows.
    EXPECT_TRUE(bar._crest_is_emitter);
    EXPECT_EQ(bar._crest_sprite, "sparks");
    EXPECT_EQ(bar._crest_offset, (core::point{2, 3}));
    // Ordered by percent; the first stage of a percent stays.
    ASSERT_EQ(bar._crest_sizes.size(), 2u);
    EXPECT_EQ(bar._crest_sizes.begin()->first, 10);
    EXPECT_EQ(bar._crest_sizes.at(80), (core::point{8, 8}));

    EXPECT_TRUE(bar._has_colors);
    // Colour stages follow the same rule: the second stage at 50 is dropped, leaving keys 0 and
    // 50.
    ASSERT_EQ(bar._colors.size(), 2u);
    EXPECT_EQ(bar._colors.at(0), 0xffff0000u);
    EXPECT_EQ(bar._colors.at(50), 0xff00ff00u);

    const SGuiProgressBarDesc sprite_crest =
        read(ParseProgressBarDesc,
             R"(<ProgressBar><Crest sprite="glow" emitter="x"/></ProgressBar>)");
    EXPECT_FALSE(sprite_crest._crest_is_emitter);
    EXPECT_EQ(sprite_crest._crest_sprite, "glow");
    EXPECT_FALSE(sprite_crest._has_colors);
}

TEST(GuiControlKinds, CheckBoxPartsAndItsFatalChecks)
{
    const SGuiCheckBoxDesc box = read(ParseCheckBoxDesc, R"(
        <CheckBox><Box sprite="box" width="20" height="21" offset="1, 2"/>
                  <Check sprite="tick" offset="3, 4"/><Sound hover="h" pressed="p"/></CheckBox>)");
    EXPECT_EQ(box._box._sprite, "box");
    EXPECT_EQ(box._box._height, 21.0f);
    EXPECT_EQ(box._box._offset, (core::point{1, 2}));
    EXPECT_EQ(box._check._sprite, "tick");
    EXPECT_EQ(box._check._offset, (core::point{3, 4}));
    EXPECT_EQ(box._hover_sound + box._pressed_sound, "hp");

    const SGuiKindOrigin origin{"settings/controls.xml", "2"};
    // A missing Box or a missing Check is fatal, and each is named by its own check.
    EXPECT_EQ(crush_of(ParseCheckBoxDesc, R"(<CheckBox><Check sprite="t"/></CheckBox>)", origin),
              "box_node.IsValid() (kind '2' in 'settings/controls.xml')");
    EXPECT_EQ(crush_of(ParseCheckBoxDesc, R"(<CheckBox><Box sprite="b"/></CheckBox>)", origin),
              "check_node.IsValid() (kind '2' in 'settings/controls.xml')");
}

TEST(GuiControlKinds, IndicatorStatesByIndex)
{
    const SGuiIndicatorDesc indicator = read(ParseIndicatorDesc, R"(
        <Indicator>
          <State index="0" offset="1, 1" visible_when_zero="0">
            <Icon sprite="coin" offset="2, 2" width="16" height="17"/>
            <Text string="score" style="small" wind_speed="3" wind_time="0.5" offset="20, 0"/>
            <ProgressBar kind="thin" offset="0, 20" width="50" height="4"/>
          </State>
          <State index="3"><Text string="three"/></State>
          <State index="3"/>
          <State index="-1"><Icon sprite="nowhere"/></State>
        </Indicator>)");
    // States are stored by index, so index 3 yields four entries with default ones at 1 and 2. The
    // element with index -1 adds no entry.
    ASSERT_EQ(indicator._states.size(), 4u);
    const SGuiIndicatorState& first = indicator._states[0];
    EXPECT_TRUE(first._defined);
    EXPECT_FALSE(first._visible_when_zero);
    EXPECT_EQ(first._offset, (core::point{1, 1}));
    EXPECT_TRUE(first._has_icon);
    EXPECT_EQ(first._icon_sprite, "coin");
    EXPECT_EQ(first._icon_height, 17.0f);
    EXPECT_TRUE(first._has_text);
    EXPECT_EQ(first._text._string, "score");
    EXPECT_EQ(first._wind_time, 0.5f);
    EXPECT_TRUE(first._has_progress_bar);
    EXPECT_EQ(first._progress_bar_kind, "thin");
    EXPECT_EQ(first._progress_bar_width, 50.0f);

    for (size_t unset : {1u, 2u}) {
        EXPECT_FALSE(indicator._states[unset]._defined) << unset;
        // An undefined state defaults to visible when zero.
        EXPECT_TRUE(indicator._states[unset]._visible_when_zero) << unset;
    }
    // The later element for state 3 clears its flags but not what the earlier one read.
    const SGuiIndicatorState& third = indicator._states[3];
    EXPECT_TRUE(third._defined);
    EXPECT_FALSE(third._has_text);
    EXPECT_EQ(third._text._string, "three");
}

} // namespace
