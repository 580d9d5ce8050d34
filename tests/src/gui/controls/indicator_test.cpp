/*
 * Tests the indicator control, which shows a game value through the state of its kind that matches
 * the value's state, each with an icon, a text and a progress bar. The fixture creates the values
 * system and adds locale strings, solid sprites, the "fill" progress bar kind and the "coins"
 * indicator kind. Frame stands for one loop frame: it advances the stepped loop, takes the value's
 * frame changes, applies the test's change and then updates the indicator, so the indicator sees
 * that change in the same frame. Drawn reads the icon colour and the lit length of the bar.
 */
#include "control_draw_fixture.h"

#include "engine/values.h"
#include "gui/controls/indicator.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/winder.h"
#include "objects/label.h"
#include "stepped_loop.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "test_font_locale.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <optional>

using namespace controls_test;

namespace {

// "coins" shown at (100, 100). State 0: a green icon, the number, and a 100-pixel bar on the
// value's bounds, all hidden while the value is 0. State 1: a red icon and the text "low %d"
// over the same bar.
constexpr const char* kind = R"(<Kind name="coins">
    <State index="0" visible_when_zero="0">
      <Icon sprite="coin"/><Text string="count" offset="30,0"/>
      <ProgressBar kind="fill" offset="0,30" width="100" height="10"/></State>
    <State index="1">
      <Icon sprite="alarm"/><Text string="low" offset="30,0"/>
      <ProgressBar kind="fill" offset="0,30" width="100" height="10"/></State>
  </Kind>)";

// The events fixture records anything the indicator raises, and log collects its warnings.
class Indicator : public ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        _values = engine_impl::CreateValuesSystem();
        // The values cell is filled here and cleared in TearDown before its provider is destroyed.
        engine::values.Fill(_values->GetValues());
        font_locale->locale().AddString(SLabelText{"count", "%d", test::TestFontLocale::FontStyle()});
        font_locale->locale().AddString(
            SLabelText{"low", "low %d", test::TestFontLocale::FontStyle()});
        AddSolidSprite("coin", 20, 20, green);
        AddSolidSprite("alarm", 20, 20, red);
        // The blue 8 by 8 sprite is the single discrete of the "fill" bar, so blue pixels on the
        // bar's row measure how much of it is lit.
        AddSolidSprite("bar", 8, 8, blue);
        kinds.AddProgressBar(
            R"(<Kind name="fill"><Discretes><Discrete sprite="bar"/></Discretes></Kind>)");
        kinds.AddIndicator(kind);
    }
    void TearDown() override
    {
        engine::values.Clear();
        _values->Destroy();
        ControlDrawTest::TearDown();
    }

    boost::shared_ptr<CGuiIndicator> Make(const std::string& value_name)
    {
        return boost::make_shared<CGuiIndicator>(
            element(R"(<Control id="purse" kind="coins" left="100" top="100" value=")" +
                    value_name + R"("/>)"),
            &events);
    }
    // One loop frame: the owner changes the value after the frame's first refresh, then the
    // indicator runs.
    void Frame(CGuiIndicator& indicator, CGameValue& value,
               const std::function<void(CGameValue&)>& change = {})
    {
        loop.NextFrame();
        value.GetFrameChanges();
        if (change)
            change(value);
        // Each frame lasts 0.1 s, so ten frames make one second of winding.
        indicator.IUpdatableUpdate(0.1f);
    }
    static void SetState(CGameValue& value, int state)
    {
        value._state = state;
        // The state is written directly and the state_changed bit is set, so the indicator takes
        // it as a change in this frame.
        value._changes |= CGameValue::state_changed;
    }
    // The colour of the icon, and the lit length of the bar, as drawn.
    std::pair<uint32_t, int> Drawn(CGuiIndicator& indicator)
    {
        std::pair<uint32_t, int> seen;
        Draw(indicator, [&] {
            // (110, 110) is inside the 20 by 20 icon at (100, 100); row 135 runs through the bar
            // at offset 30, and x from 95 to 210 covers its 100 pixels with room to spare. Value 3
            // within bounds 0 to 10 lights 30 of them.
            seen = {RgbAt(110, 110), CountInRow(135, 95, 210, blue)};
        });
        return seen;
    }
    std::string Text(CGuiIndicator& indicator)
    {
        const boost::shared_ptr<CLabel>& text = indicator.GetCurrentState()->GetText();
        text->UpdateBounds();
        return text->GetFormattedText();
    }

    SteppedLoop loop;

private:
    core::singleton_ref<engine_impl::IValuesProvider> _values;
};

TEST_F(Indicator, FollowsItsValueAcrossFramesAndStates)
{
    // The arguments after the name are the initial value, then the lower and upper bounds, as the
    // float test's 2.5 of 0 to 10 giving 0.25 shows.
    engine::values->CreateBoundedValue("coins", nullptr, 0, 0, 10);
    CGameValue& coins = *engine::values->GetValue("coins");
    const auto indicator = Make("coins");
    Frame(*indicator, coins);
    // State 0 has visible_when_zero="0", so at 0 neither the icon nor the bar is drawn.
    EXPECT_EQ(Drawn(*indicator), std::pair(black, 0)) << "state 0 hides its zero";

    Frame(*indicator, coins, [](CGameValue& v) { v.SetInt(3); });
    EXPECT_EQ(Drawn(*indicator), std::pair(green, 30));
    EXPECT_EQ(Text(*indicator), "3");

    Frame(*indicator, coins, [](CGameValue& v) { v.SetInt(0); });
    EXPECT_EQ(Drawn(*indicator), std::pair(black, 0));
    Frame(*indicator, coins, [](CGameValue& v) { v.SetInt(1); });
    EXPECT_EQ(Drawn(*indicator), std::pair(green, 10));

    // The other state takes over at once and shows the current number and bounds.
    Frame(*indicator, coins, [](CGameValue& v) {
        v.SetInt(5);
        v.SetUpper(20);
        SetState(v, 1);
    });
    // Five within the new bounds 0 to 20 lights 25 pixels, under the red icon of state 1.
    EXPECT_EQ(Drawn(*indicator), std::pair(red, 25));
    EXPECT_EQ(Text(*indicator), "low 5");
    // Back in state 0, which collected the changes while hidden.
    Frame(*indicator, coins, [](CGameValue& v) { SetState(v, 0); });
    EXPECT_EQ(Drawn(*indicator), std::pair(green, 25));
    EXPECT_EQ(Text(*indicator), "5");
    // No log line of kind 2 is written during any of these changes.
    for (const auto& line : log.lines)
        EXPECT_NE(line.kind, 2) << line.text;
}

TEST_F(Indicator, WindingTextRunsToTheNewNumber)
{
    kinds.AddIndicator(R"(<Kind name="run"><State index="0">
        <Text string="count" wind_speed="20"/></State></Kind>)");
    engine::values->CreateBoundedValue("score", nullptr, 0, 0, 100);
    CGameValue& score = *engine::values->GetValue("score");
    const auto indicator = boost::make_shared<CGuiIndicator>(
        element(R"(<Control kind="run" left="100" top="100" value="score"/>)"), nullptr);
    const boost::shared_ptr<CGuiWinder> winder = indicator->GetCurrentState()->GetWinder();
    ASSERT_TRUE(winder);
    // The target 40 is set in the first frame; ten frames in all make one second at 20 a second.
    Frame(*indicator, score, [](CGameValue& v) { v.SetInt(40); });
    for (int frame = 1; frame < 10; ++frame)
        Frame(*indicator, score);
    EXPECT_NEAR(winder->GetValue(), 20.0f, 0.01f) << "one second at 20 a second";
    // Another 1.1 s is more than the remaining 20 need, so the winder must stop at exactly 40.
    for (int frame = 0; frame < 11; ++frame)
        Frame(*indicator, score);
    EXPECT_EQ(winder->GetValue(), 40.0f);
    Draw(*indicator, [&] {
        int lit = 0;
        // Pixels of row 110 from x 95 to 139 that are not black show the drawn number.
        for (int x = 95; x < 140; ++x)
            lit += RgbAt(x, 110) != black;
        EXPECT_GT(lit, 3) << "the number is drawn";
    });
}

TEST_F(Indicator, RefreshesEverythingAfterMissedFrames)
{
    engine::values->CreateBoundedValue("coins", nullptr, 2, 0, 10);
    CGameValue& coins = *engine::values->GetValue("coins");
    const auto indicator = Make("coins");
    Frame(*indicator, coins);
    EXPECT_EQ(Text(*indicator), "2");
    // A frame the indicator does not see (its dialog hidden), then a frame without changes.
    loop.NextFrame();
    coins.GetFrameChanges();
    coins.SetInt(7);
    Frame(*indicator, coins);
    EXPECT_EQ(Text(*indicator), "7");
    EXPECT_EQ(Drawn(*indicator), std::pair(green, 70));
}

TEST_F(Indicator, FloatValueFillsItsShareOfTheBounds)
{
    // 2.5 of bounds 0 to 10 fills 0.25 of the bar, 25 pixels.
    engine::values->CreateBoundedValue("fuel", nullptr, 2.5f, 0.0f, 10.0f);
    CGameValue& fuel = *engine::values->GetValue("fuel");
    const auto indicator = Make("fuel");
    Frame(*indicator, fuel);
    EXPECT_EQ(Drawn(*indicator).second, 25);
    EXPECT_FLOAT_EQ(indicator->GetCurrentState()->GetProgressBar()->GetProgress(), 0.25f);
}

TEST_F(Indicator, StateTheKindLacksShowsNothingWithOneWarningPerChange)
{
    engine::values->CreateBoundedValue("coins", nullptr, 4, 0, 10);
    CGameValue& coins = *engine::values->GetValue("coins");
    const auto indicator = Make("coins");
    const std::string warning =
        "Indicator 'purse': value 'coins' is in state 7, which its kind does not define. "
        "Nothing shown.";
    // Counts only log lines that match the warning exactly.
    const auto warnings = [&] {
        int count = 0;
        for (const auto& line : log.lines)
            count += line.text == warning;
        return count;
    };
    Frame(*indicator, coins, [](CGameValue& v) { SetState(v, 7); });
    // With no state for 7 there is no current state and nothing is drawn.
    EXPECT_EQ(indicator->GetCurrentState(), nullptr);
    EXPECT_EQ(Drawn(*indicator), std::pair(black, 0));
    Frame(*indicator, coins, [](CGameValue& v) { v.SetInt(5); });
    Frame(*indicator, coins);
    // Later value changes in the missing state add no second warning.
    EXPECT_EQ(warnings(), 1);
    // Without a state the bounds shrink to the single point of the control's position.
    EXPECT_EQ(indicator->GetBounds(), core::rect(100, 100, 100, 100));
    Frame(*indicator, coins, [](CGameValue& v) { SetState(v, 1); });
    // Back in a defined state the current value 5 of 0 to 10 shows at once: red icon, 50 pixels.
    EXPECT_EQ(Drawn(*indicator), std::pair(red, 50));
    // A negative state is treated as missing too.
    Frame(*indicator, coins, [](CGameValue& v) { SetState(v, -1); });
    EXPECT_EQ(indicator->GetCurrentState(), nullptr);
}

TEST_F(Indicator, MovesEveryStateAndIsNeverHovered)
{
    engine::values->CreateBoundedValue("coins", nullptr, 3, 0, 10);
    CGameValue& coins = *engine::values->GetValue("coins");
    const auto factory = engine_impl::CreateControlsSystem();
    // The shared pointer keeps the control alive after its factory is destroyed on the next line.
    const boost::shared_ptr<AWidget> made(factory->GetControls()->CreateControl(
        element(R"(<Control type="INDICATOR" kind="coins" left="100" top="100" value="coins"/>)"),
        &events));
    factory->Destroy();
    const auto indicator = boost::dynamic_pointer_cast<CGuiIndicator>(made);
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->GetMouseMode(), MOUSE_NONE);
    indicator->SetPosition(200, 100);
    Frame(*indicator, coins, [](CGameValue& v) { SetState(v, 1); });
    Draw(*indicator, [&] {
        EXPECT_EQ(RgbAt(210, 110), red);
        EXPECT_EQ(RgbAt(110, 110), black);
        // After the move 100 pixels right the icon is at (210, 110), its old spot is black, and
        // value 3 of 10 lights 30 pixels of the bar, now from x 200.
        EXPECT_EQ(CountInRow(135, 195, 310, blue), 30);
    });
    input.MoveTo(210, 110);
    // With MOUSE_NONE the indicator raises no events even with the pointer on its icon.
    indicator->ProcessInput(0);
    EXPECT_TRUE(events.heard.empty());
    // The listed attributes are joined with '|' after the word indicator.
    EXPECT_EQ(indicator->GetDebugInfo(element(R"(<Control kind="coins" value="coins"/>)")),
              R"(indicator kind="coins"|value="coins")");
}

} // namespace
