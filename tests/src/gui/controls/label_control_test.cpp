/*
 * Tests the label control and the winder, a label that counts towards a number over time, drawn
 * with the generated test font. The fixture adds a green style and three locale strings:
 * "greeting", "count" formatted with %d and "ratio" with %.2f. CountPixels draws a widget and
 * counts the pixels of a rectangle that pass a predicate, and Shown reads the text a winder shows
 * now. The winder tests trace how speed and maximum time set a wind's length, how values on the
 * way are rounded, when a set value appears, and what a new speed does in the middle of a wind.
 */
#include "control_draw_fixture.h"
#include "gui/controls/label_control.h"
#include "gui/controls/winder.h"
#include "test_font_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace ovra;
using controls_test::element;

namespace {

// Labels of the generated test font, with locale strings and styles added by each test.
class LabelControls : public controls_test::ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        STextStyle green = test::TestFontLocale::FontStyle();
        // 0xFF00FF00 is opaque green, the alpha in the top byte.
        green._color = 0xFF00FF00u;
        font_locale->locale().AddStyle("green", green);
        font_locale->locale().AddString({"greeting", "Hello", test::TestFontLocale::FontStyle()});
        font_locale->locale().AddString({"count", "%d", test::TestFontLocale::FontStyle()});
        font_locale->locale().AddString({"ratio", "%.2f", test::TestFontLocale::FontStyle()});
    }

    // Pixels of the drawn widget in a rectangle whose channels pass the test.
    int CountPixels(AWidget& widget, const core::rect& area,
                    bool (*wanted)(uint32_t rgb))
    {
        int count = 0;
        Draw(widget, [&] {
            // The rectangle's edges are cut to integers, with right and bottom left out.
            for (int y = static_cast<int>(area.top); y < static_cast<int>(area.bottom); ++y)
                for (int x = static_cast<int>(area.left); x < static_cast<int>(area.right); ++x)
                    count += wanted(RgbAt(x, y));
        });
        return count;
    }

};

bool lit(uint32_t rgb) { return rgb != 0; }
// Lit with red and blue both zero, so only green pixels count.
bool green_only(uint32_t rgb) { return rgb != 0 && (rgb & 0xFF00FFu) == 0; }

TEST_F(LabelControls, ShowsTheLocaleStringOfItsAlias)
{
    CGuiLabel label(element(R"(<Control type="LABEL" string="greeting" left="100" top="100"/>)"),
                    nullptr);
    EXPECT_EQ(label.GetLabel().GetLabelText()._text, "Hello");
    const core::rect bounds = label.GetBounds();
    EXPECT_EQ(bounds.left, 100.0f);
    EXPECT_GT(bounds.GetWidth(), 30.0f);
    EXPECT_GT(CountPixels(label, {100, 100, 200, 125}, lit), 50);
    // Rows 0 to 98 stay dark, so nothing is drawn above the label's top.
    EXPECT_EQ(CountPixels(label, {0, 0, 800, 99}, lit), 0);

    // A style of its own draws the same text in that style.
    CGuiLabel styled(element(R"(<Control string="greeting" style="green" left="100" top="100"/>)"),
                     nullptr);
    EXPECT_EQ(styled.GetLabel().GetLabelText()._text, "Hello");
    EXPECT_GT(CountPixels(styled, {100, 100, 200, 125}, green_only), 50);
    EXPECT_EQ(styled.GetDebugInfo(element(R"(<Control string="greeting" style="green"/>)")),
              R"(label string="greeting" style="green")");
    // With style="greeting", which names no style added here, the style is left out of the debug
    // info.
    EXPECT_EQ(styled.GetDebugInfo(element(R"(<Control string="greeting" style="greeting"/>)")),
              R"(label string="greeting")");
}

TEST_F(LabelControls, TakesABoxOnlyWithBothSides)
{
    const CGuiLabel placed(element(R"(<Control string="greeting" width="100" height="0"/>)"),
                           nullptr);
    // A width with a zero height is not enough for a fixed box.
    EXPECT_FALSE(placed.GetLabel().HasFixedBox());
    const CGuiLabel boxed(element(R"(<Control string="greeting" width="100" height="30"/>)"),
                          nullptr);
    EXPECT_TRUE(boxed.GetLabel().HasFixedBox());
    const CGuiLabel turned(element(R"(<Control string="greeting" angle="90"/>)"), nullptr);
    // The angle is printed with six decimals; a label with no angle adds nothing.
    EXPECT_EQ(turned.GetDebugInfoExtra(), "angle=90.000000");
    EXPECT_EQ(placed.GetDebugInfoExtra(), "");
}

// The text a winder shows now.
std::string Shown(CGuiWinder& winder)
{
    winder.GetLabel().UpdateBounds();
    return winder.GetLabel().GetFormattedText();
}

TEST_F(LabelControls, WinderTakesTheTimeItsSpeedGives)
{
    struct Case {
        const char* attributes;
        float seconds; // to wind from 0 to 100
    };
    const Case cases[] = {
        {R"(wind_speed="10")", 10.0f},
        {R"(wind_speed="10" wind_max_time="2")", 2.0f},
        {R"(wind_speed="0" wind_max_time="0")", 0.0f},
        {R"(wind_speed="-5" wind_max_time="4")", 4.0f},
    };
    constexpr float step = 0.5f; // exact in binary: the sums hit the times exactly
    for (const Case& c : cases) {
        CGuiWinder winder(
            element(std::string(R"(<Control string="count" )") + c.attributes + "/>"), nullptr);
        winder.SetValue(100, true, true);
        float elapsed = 0;
        // The 60 s cap ends the loop even if a wind never finishes.
        while (winder.IsWinding() && elapsed < 60) {
            winder.Update(step);
            elapsed += step;
        }
        // Speed 10 takes 100/10 = 10 s; a maximum time of 2 cuts that to 2 s; speed 0 with maximum
        // 0 jumps at once, so the loop never runs; speed -5 is held to the maximum of 4 s.
        EXPECT_EQ(elapsed, c.seconds) << c.attributes;
        EXPECT_EQ(Shown(winder), "100") << c.attributes;
    }
}

TEST_F(LabelControls, WinderShowsRoundedIntegersAndFloatsAsSet)
{
    CGuiWinder winder(element(R"(<Control string="count" wind_speed="1"/>)"), nullptr);
    // The second argument asks for a wind and the third shows the value at once; here 5 appears
    // with no update.
    winder.SetValue(5, false, true);
    EXPECT_EQ(Shown(winder), "5");
    winder.SetValue(std::string("7"), false, true);
    EXPECT_EQ(winder.GetValue(), 5.0f) << "a string changes nothing";

    // On the way to an integer the number is rounded, halves to even.
    winder.SetValue(0, false, true);
    // From 0 to 10 at one a second: 2.5 shows 2, 3.5 shows 4 (halves round to even), and 4.25
    // shows 4.
    winder.SetValue(10, true, true);
    const struct {
        float after;
        const char* shown;
    } path[] = {{2.5f, "2"}, {3.5f, "4"}, {4.25f, "4"}};
    float elapsed = 0;
    for (const auto& point : path) {
        winder.Update(point.after - elapsed);
        elapsed = point.after;
        EXPECT_EQ(Shown(winder), point.shown) << "after " << point.after << " s";
    }
    // The target keeps its integer type even while the shown value passes through fractions.
    EXPECT_EQ(winder.GetTargetValue(), core::variant(10));
    winder.FinishWinding();
    EXPECT_EQ(Shown(winder), "4") << "the jump shows from the next update";
    winder.Update(0);
    EXPECT_EQ(Shown(winder), "10");

    CGuiWinder ratio(element(R"(<Control string="ratio"/>)"), nullptr);
    ratio.SetValue(2.5f, false, true);
    EXPECT_EQ(Shown(ratio), "2.50");
    EXPECT_EQ(ratio.GetTargetValue(), core::variant(2.5f));
    // With the third argument false the new value is shown only after the next update, even one of
    // zero seconds.
    ratio.SetValue(1.25f, false, false);
    EXPECT_EQ(Shown(ratio), "2.50") << "not at once";
    ratio.Update(0);
    EXPECT_EQ(Shown(ratio), "1.25");
}

TEST_F(LabelControls, AWindTakesANewSpeedOnTheWay)
{
    CGuiWinder winder(LabelDesc{0, "count", ""}, 10, 20, 10, 0, 0);
    EXPECT_EQ(winder.GetPosition(), (core::point{10, 20}));
    winder.SetValue(100, true, true);
    // After 5 s the wind has covered half of the way to 100, 50.
    winder.Update(5); // halfway
    winder.SetWindSpeed(100);
    float rate = 0, duration = 0;
    winder.GetWindState(rate, duration);
    EXPECT_EQ(rate, 100.0f);
    // At the new speed of 100 the remaining 50 take 0.5 s.
    EXPECT_FLOAT_EQ(duration, 0.5f);
    winder.SetValue(0, true, true);
    winder.GetWindState(rate, duration);
    // A new target below the current value gives a negative rate.
    EXPECT_EQ(rate, -100.0f) << "winding down";
}

} // namespace
