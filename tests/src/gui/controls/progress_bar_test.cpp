/*
 * Tests the progress bar control drawn on the real device: how linear and multi-image kinds light
 * their share, the shown value animating at the fill speed, colour stages, the crest on the fill's
 * edge, and an empty range or a kind without discretes. Each test first registers sprites and
 * kinds, then builds bars with MakeBar. Show sets the value without animation and runs one Update
 * with no elapsed time, so the layout matches the value before the pixel checks handed to Draw
 * run.
 */
#include "control_draw_fixture.h"

#include "gui/controls/progress_bar.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

using namespace controls_test;

namespace {

class ProgressBar : public ControlDrawTest {
protected:
    // A bar of the named kind at (100, 100), 200 by 20, on 0 to 100.
    boost::shared_ptr<CGuiProgressBar> MakeBar(const std::string& kind)
    {
        // The bar gets the fixture's event sink and spans x 100 to 300, y 100 to 120.
        return boost::make_shared<CGuiProgressBar>(
            element(R"(<Control id="bar" kind=")" + kind +
                    R"(" left="100" top="100" width="200" height="20"/>)"),
            &events);
    }
    // Shows the value at once and lays the bar out.
    void Show(CGuiProgressBar& bar, float value)
    {
        bar.SetValue(value, false);
        // A zero-length update lays the bar out for the value just set without advancing any
        // animation.
        bar.Update(0);
    }
};

// The fill shows the part of its sprite that corresponds to the progress: the left quarter of
// the texture over the left quarter of the bar, or the bottom quarter at the bottom.
TEST_F(ProgressBar, LinearFillLightsItsShareOfTheBar)
{
    // Red in the texture's first half, blue in the second, along the bar.
    AddSprite("across", 64, 16, [](int x, int) { return x < 32 ? red : blue; });
    // Red in the texture's top half and blue in its bottom half, for the vertical kind.
    AddSprite("up", 16, 64, [](int, int y) { return y < 32 ? red : blue; });
    kinds.AddProgressBar(R"(<Kind name="h" type="LINEAR">
        <Discretes><Discrete sprite="across"/></Discretes></Kind>)");
    kinds.AddProgressBar(R"(<Kind name="v" type="LINEAR" vertical="1">
        <Discretes><Discrete sprite="up"/></Discretes></Kind>)");

    const auto across = MakeBar("h");
    Show(*across, 25);
    Draw(*across, [&] {
        // 25 of 0 to 100 is a quarter of 200, so 50 pixels. The scanned row (90 to 310) is wider
        // than the bar, so any fill past it would also count.
        EXPECT_NEAR(CountInRow(110, 90, 310, red), 50, 1);
        // The quarter of the texture shown is texels 0 to 15 of 64, all inside the red half.
        EXPECT_EQ(CountInRow(110, 90, 310, blue), 0) << "only the texture's left quarter";
        EXPECT_EQ(RgbAt(101, 110), red);
        // x 160 lies past the fill's end at x 150.
        EXPECT_EQ(RgbAt(160, 110), black);
    });

    // A vertical bar, 20 wide and 200 high, with no event sink.
    const auto up = boost::make_shared<CGuiProgressBar>(
        element(R"(<Control kind="v" left="100" top="100" width="20" height="200"/>)"), nullptr);
    Show(*up, 25);
    Draw(*up, [&] {
        int lit = 0;
        // Column 110 is scanned top to bottom, counting blue pixels.
        for (int y = 90; y < 310; ++y)
            lit += RgbAt(110, y) == blue;
        EXPECT_NEAR(lit, 50, 1) << "the texture's bottom quarter";
        // The fill rises from the bottom: a quarter of 200 covers y 250 to 299, so 298 is lit and
        // 240 is not.
        EXPECT_EQ(RgbAt(110, 298), blue);
        EXPECT_EQ(RgbAt(110, 240), black);
    });
    for (const auto& line : log.lines)
        EXPECT_NE(line.kind, 2) << line.text;
}

TEST_F(ProgressBar, MultiImageShowsOneImagePerStepReached)
{
    const uint32_t colors[] = {red, green, blue, white};
    const char* const names[] = {"one", "two", "three", "four"};
    for (int i = 0; i < 4; ++i)
        AddSolidSprite(names[i], 8, 8, colors[i]);
    // Four images over the range, so one more shows every 25. The last image has no size given.
    kinds.AddProgressBar(R"(<Kind name="m" type="MULTI_IMAGE"><Discretes>
        <Discrete sprite="one" width="20" height="20"/><Discrete sprite="two" width="20" height="20"/>
        <Discrete sprite="three" width="20" height="20"/><Discrete sprite="four"/>
        </Discretes></Kind>)");
    struct Case {
        float value;
        uint32_t shown;
    };
    // Below 25 nothing shows; 25 shows the first image, 50 the second, 99 still the third, and 100
    // the fourth. The final 10 checks that the bar goes back to nothing.
    const Case cases[] = {{0, black},  {24.9f, black}, {25, red},    {49, red},
                          {50, green}, {99, blue},     {100, white}, {10, black}};
    const auto bar = MakeBar("m");
    for (const Case& c : cases) {
        Show(*bar, c.value);
        // (104, 104) lies inside both the 20 by 20 images and the 8 by 8 last one, at the bar's
        // top left.
        Draw(*bar, [&] { EXPECT_EQ(RgbAt(104, 104), c.shown) << "value " << c.value; });
    }
    // The last discrete has no size of its own: its sprite's.
    Show(*bar, 100);
    // Sized by its own 8 by 8 sprite, the bar's bounds shrink from 200 by 20.
    EXPECT_EQ(bar->GetBounds(), core::rect(100, 100, 108, 108));

    // A range near the float limit overflows the fraction: nothing is reached, nothing undefined.
    bar->SetRange(-3e38f, 3e38f);
    Show(*bar, 3e38f);
    Draw(*bar, [&] { EXPECT_EQ(RgbAt(104, 104), black); });
}

TEST_F(ProgressBar, ShownValueFollowsAtTheFillSpeed)
{
    AddSolidSprite("fill", 8, 8, green);
    kinds.AddProgressBar(R"(<Kind name="slow" fill_speed="50">
        <Discretes><Discrete sprite="fill"/></Discretes></Kind>)");
    kinds.AddProgressBar(R"(<Kind name="fast"><Discretes><Discrete sprite="fill"/></Discretes></Kind>)");

    const auto slow = MakeBar("slow");
    // 150 is above the range's 100, and SetValue returns the clamped target.
    EXPECT_EQ(slow->SetValue(150, true), 100.0f) << "clamped to the range";
    // With animation, the shown value starts where it was, at 0.
    EXPECT_EQ(slow->GetShownValue(), 0.0f);
    for (int frame = 0; frame < 10; ++frame)
        slow->Update(0.1f);
    // Ten frames of 0.1 s at 50 per second move it to 50, and half of 200 is 100 lit pixels.
    EXPECT_NEAR(slow->GetShownValue(), 50.0f, 0.01f) << "one second at 50 per second";
    Draw(*slow, [&] { EXPECT_NEAR(CountInRow(110, 100, 300, green), 100, 1); });
    // 1.1 s more would carry it 55 further, to 105, but it stops at the target of 100.
    for (int frame = 0; frame < 11; ++frame)
        slow->Update(0.1f);
    EXPECT_EQ(slow->GetShownValue(), 100.0f) << "arrives and stops";
    // Going back down moves the same way; FinishFilling jumps.
    slow->SetValue(20, true);
    // Half a second at 50 per second moves it down 25, from 100 to 75.
    slow->Update(0.5f);
    EXPECT_NEAR(slow->GetShownValue(), 75.0f, 0.01f);
    // FinishFilling jumps the shown value straight to the target of 20.
    slow->FinishFilling();
    EXPECT_EQ(slow->GetShownValue(), 20.0f);
    // Without animation, or without a fill speed, the value is shown at once.
    slow->SetValue(60, false);
    EXPECT_EQ(slow->GetShownValue(), 60.0f);
    const auto fast = MakeBar("fast");
    // Without a fill_speed, even animated values show at once.
    fast->SetValue(-5, true);
    fast->SetValue(70, true);
    EXPECT_EQ(fast->GetShownValue(), 70.0f);
}

TEST_F(ProgressBar, FillTakesTheColourOfItsStage)
{
    AddSolidSprite("fill", 8, 8, white);
    // Up to 50 percent the fill is green, and above that up to 100 it is red. The final 10 checks
    // that it turns back to green.
    kinds.AddProgressBar(R"(<Kind name="c"><Discretes><Discrete sprite="fill"/></Discretes>
        <Colors><Stage percent="50" color="FF00FF00"/><Stage percent="100" color="FFFF0000"/></Colors>
        </Kind>)");
    const auto bar = MakeBar("c");
    for (auto [value, color] : {std::pair{30.0f, green}, {50.0f, green}, {51.0f, red},
                                {100.0f, red}, {10.0f, green}}) {
        Show(*bar, value);
        // The structured bindings are copied into the capture by name, because a lambda cannot
        // capture them directly before C++20.
        Draw(*bar, [&, value = value, color = color] {
            EXPECT_EQ(RgbAt(101, 110), color) << "value " << value;
        });
    }
}

TEST_F(ProgressBar, CrestRidesTheEdgeBetweenTheEnds)
{
    AddSolidSprite("fill", 8, 8, green);
    AddSolidSprite("crest", 4, 4, red);
    // The crest is 4 by 4 up to 50 percent and 10 by 10 above it, shifted by (-2, -2).
    kinds.AddProgressBar(R"(<Kind name="k"><Discretes><Discrete sprite="fill"/></Discretes>
        <Crest sprite="crest" offset="-2,-2"><Sizes><Stage percent="50" width="4" height="4"/>
        <Stage percent="100" width="10" height="10"/></Sizes></Crest></Kind>)");
    const auto bar = MakeBar("k");
    Show(*bar, 25);
    Draw(*bar, [&] {
        // At 25 the fill ends at x 150, and the crest sits on that edge at the bar's middle row; 6
        // pixels above it lies outside its 4 by 4.
        EXPECT_EQ(RgbAt(150, 110), red) << "on the fill's right edge, centred across";
        EXPECT_EQ(RgbAt(150, 104), black);
    });
    Show(*bar, 75);
    // At 75 the edge is x 250. The probe 6 pixels away in both directions falls inside only the 10
    // by 10 size.
    Draw(*bar, [&] { EXPECT_EQ(RgbAt(250 + 6, 110 + 6), red) << "the larger stage's size"; });
    // With no fill or a full one, no crest is drawn.
    for (float end : {0.0f, 100.0f}) {
        Show(*bar, end);
        Draw(*bar, [&] {
            EXPECT_EQ(CountInRow(110, 90, 310, red), 0) << "hidden at " << end;
        });
    }
}

TEST_F(ProgressBar, EmptyRangeOrKindWithoutPiecesDrawsNothing)
{
    AddSolidSprite("fill", 8, 8, green);
    kinds.AddProgressBar(R"(<Kind name="k"><Discretes><Discrete sprite="fill"/></Discretes></Kind>)");
    kinds.AddProgressBar(R"(<Kind name="bare" fill_speed="10"/>)");

    const auto bar = MakeBar("k");
    Show(*bar, 50);
    bar->SetRange(0, 100);
    // An empty range gives a progress of 0, so nothing is drawn, and restoring the range lights
    // the fill again.
    bar->SetRange(0, 0);
    bar->Update(0);
    Draw(*bar, [&] { EXPECT_EQ(CountInRow(110, 90, 310, green), 0); });
    EXPECT_EQ(bar->GetProgress(), 0.0f);
    bar->SetRange(0, 100);
    Show(*bar, 50);
    Draw(*bar, [&] { EXPECT_NEAR(CountInRow(110, 90, 310, green), 100, 1); });

    const auto bare = MakeBar("bare");
    // Building a bar of a kind without discretes logs this warning at once.
    EXPECT_TRUE(log.HasWarning("Progress bar 'bar': kind has no discrete. Fill ignored."));
    bare->SetValue(40, true);
    // Five seconds at 10 per second would cover 50, more than the 40 needed.
    for (int frame = 0; frame < 5; ++frame)
        bare->Update(1);
    EXPECT_EQ(bare->GetShownValue(), 40.0f) << "the value still moves";
    // The whole scanned row, 220 pixels from 90 to 309, stays black.
    Draw(*bare, [&] { EXPECT_EQ(CountInRow(110, 90, 310, black), 220); });

    const CGuiProgressBar none(nullptr, 0, 0, 10, 10, 0);
    // With no kind, the warning names the bar with an empty id.
    EXPECT_TRUE(log.HasWarning("Progress bar '': kind not set. Control ignored."));
}

} // namespace
