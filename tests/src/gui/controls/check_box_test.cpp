/*
 * Tests the check box drawn by the real device through ControlDrawTest. The fixture adds a solid
 * red 20 by 20 "box" sprite and a green 10 by 10 "tick" sprite, and Make builds a box at (100,
 * 100) whose events go to the fixture's log. Scripted mouse frames check toggling and the events
 * it sends, and show that only the box area takes hits. Pixel reads check the check mark, the
 * caption and the caption's placement.
 */
#include "control_draw_fixture.h"

#include "gui/controls/check_box.h"
#include "test_font_locale.h"

#include <boost/make_shared.hpp>

#include <optional>

using namespace controls_test;

namespace {

// A 20 by 20 red box at (100, 100) with a green 10 by 10 check mark in its middle.
constexpr const char* box_kind = R"(<Box sprite="box"/><Check sprite="tick" offset="5,5"/>)";

class CheckBox : public ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        AddSolidSprite("box", 20, 20, red);
        AddSolidSprite("tick", 10, 10, green);
    }
    boost::shared_ptr<CGuiCheckBox> Make(const std::string& children = box_kind)
    {
        return boost::make_shared<CGuiCheckBox>(
            element(R"(<Control id="sound" left="100" top="100">)" + children + "</Control>"),
            &events);
    }
};

TEST_F(CheckBox, ClickOnTheBoxTogglesAndTellsTheReceiver)
{
    const auto box = Make();
    // The first frame moves the pointer onto the box, so enter is logged before check.
    Click(*box, 110, 110);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"enter", "check"}));
    // (119, 119) is the last pixel inside a 20-wide box starting at 100.
    Click(*box, 119, 119);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"check"}));

    // A press released outside the box changes nothing; one that comes back still toggles.
    Mouse(*box, 110, 110, true);
    // Released at x 150, outside the box, so the press does not toggle.
    Mouse(*box, 150, 110, false);
    EXPECT_FALSE(box->IsChecked());
    Mouse(*box, 110, 110, true);
    Mouse(*box, 150, 110, true);
    // The press was dragged off and brought back before release, so it toggles; the log shows both
    // crossings before check.
    Mouse(*box, 110, 110, false);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"leave", "enter", "leave", "enter", "check"}));

    // Only the box is hit: the caption's place right of it is not.
    Click(*box, 130, 110);
    // The click at x 130 lands right of the box and leaves the value alone.
    EXPECT_TRUE(box->IsChecked());

    box->SetChecked(true);
    // The leave comes from the click at 130, which moved the pointer off the box; setting the
    // value the box already has adds nothing.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"leave"})) << "no change, no event";
    box->SetChecked(false);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"check"}));
}

TEST_F(CheckBox, DrawsTheCheckMarkOnlyWhenCheckedAndItsCaptionBeside)
{
    // Registers the caption's string with the test font, so the caption draws visible letters.
    font_locale->locale().AddString(SLabelText{"music", "Music", test::TestFontLocale::FontStyle()});
    const auto box = Make(std::string(box_kind) + R"(<Caption string="music"/>)");
    box->Update(0);
    Draw(*box, [&] {
        EXPECT_EQ(RgbAt(110, 110), red);
        EXPECT_EQ(RgbAt(102, 102), red);
        // x 122 lies between the box's right edge at 120 and the caption, which starts 5 further
        // right.
        EXPECT_EQ(RgbAt(122, 110), black) << "the gap before the caption";
        int caption = 0;
        // Counts the non-black pixels in the caption's area, right of the box and within its
        // 20-pixel height.
        for (int x = 125; x < 200; ++x)
            for (int y = 100; y < 120; ++y)
                caption += RgbAt(x, y) != black;
        EXPECT_GT(caption, 50) << "the caption's letters";
    });
    box->SetChecked(true);
    Draw(*box, [&] {
        EXPECT_EQ(RgbAt(110, 110), green);
        // (102, 102) lies outside the tick, which covers 105 to 115 at offset 5, so it stays red.
        EXPECT_EQ(RgbAt(102, 102), red);
    });
    const core::rect bounds = box->GetBounds();
    EXPECT_EQ(bounds.left, 100.0f);
    EXPECT_GT(bounds.right, 150.0f) << "the caption is part of the bounds";
}

TEST_F(CheckBox, CaptionIsCentredOnTheBoxFiveToTheRight)
{
    font_locale->locale().AddStyle("plain", test::TestFontLocale::FontStyle());
    // The string entry has a default style; the caption's style="plain" provides the test font
    // instead.
    font_locale->locale().AddString(SLabelText{"w", "W", STextStyle{}});
    // The caption's own style is the named one, not the string entry's.
    const auto placed = Make(R"(<Box sprite="box" height="40"/><Check sprite="tick"/>
        <Caption string="w" style="plain" offset="3,1"/>)");
    Draw(*placed, [&] {
        int top = -1, left = -1;
        // Finds the first row with a lit pixel right of the box, which ends at 120. The break
        // leaves only the inner loop, and the top < 0 condition ends the outer one.
        for (int y = 95; y < 150 && top < 0; ++y)
            for (int x = 121; x < 160; ++x)
                if (RgbAt(x, y) != black) {
                    top = y;
                    break;
                }
        for (int x = 121; x < 160 && left < 0; ++x)
            for (int y = 95; y < 150; ++y)
                if (RgbAt(x, y) != black) {
                    left = x;
                    break;
                }
        // The box ends at 120, the caption sits 5 to the right, and the offset adds 3, giving 128;
        // the range allows for the glyph's side bearing.
        EXPECT_GE(left, 128);
        EXPECT_LE(left, 130) << "5 right of the box, 3 more by the offset";
        EXPECT_GE(top, 111);
        EXPECT_LE(top, 116) << "the line box starts 11 below the box's top";
    });
}

} // namespace
