#include "city_fixture.h"

#include "Scenes/City/fireworks_widget.h"

#include "core/random.h"
#include "gui/widget/widget.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Fireworks widgets in the test scene, which updates them as the widget tree does: only while
// they are not hidden.
class FireworksTest : public CityTest {
protected:
    void SetUp() override
    {
        CityTest::SetUp();
        ovra::core::seed_random(4321);
    }

    boost::shared_ptr<CFireworksWidget> Make(const std::string& text)
    {
        auto widget = boost::make_shared<CFireworksWidget>(
            Element(text), 0, ovra::KEYBOARD_NONE, ovra::MOUSE_NONE, ovra::WIDGET_HIDDEN);
        widget->SetParent(scene.get());
        return widget;
    }
};

// A rocket rises for 0.2 s and bursts for about 0.3 s; the delays spread the salvo over a second.
const char* const kSalvo = R"(<Fireworks dest_rect="100, 100, 400, 200" fireworks_count="6"
    max_delay="1"><Firework emitter="trail" expl_alias="burst" flight_time="0.2"/></Fireworks>)";

TEST_F(FireworksTest, ASalvoOfTwiceTheCountRefillsWhenFewerThanAThirdRun)
{
    const auto widget = Make(kSalvo);
    EXPECT_EQ(widget->GetShowState(), ovra::WIDGET_HIDDEN);
    widget->Start(false);
    EXPECT_EQ(widget->GetShowState(), ovra::WIDGET_SHOWN);
    EXPECT_EQ(widget->GetRunningCount(), 12);

    std::set<int> counts;
    int refills = 0;
    int before = widget->GetRunningCount();
    for (int frame = 0; frame < 200; ++frame) {
        Frame(25);
        const int now = widget->GetRunningCount();
        counts.insert(now);
        ASSERT_GE(now, 2) << "frame " << frame;
        if (now > before) {
            ++refills;
            EXPECT_EQ(now, 6) << "frame " << frame;
        }
        before = now;
    }
    EXPECT_GT(refills, 1);
    // Two to five running is left alone: the refill waits until fewer than two run.
    EXPECT_TRUE(counts.contains(2) || counts.contains(3));

    widget->Finish();
    for (int frame = 0; frame < 200 && widget->IsVisible(); ++frame)
        Frame(25);
    EXPECT_FALSE(widget->HasRunningFireworks());
    EXPECT_EQ(widget->GetShowState(), ovra::WIDGET_HIDDEN);
}

// What one Start launches, and whether the salvo then keeps going.
TEST_F(FireworksTest, StartLaunchesByCountAndDataThatLeavesNothingToPickLaunchesNothing)
{
    const struct Case {
        const char* attributes;
        const char* fireworks;
        bool single;
        int launched;
        bool relaunches;
    } cases[] = {
        {R"(fireworks_count="6")", "a", true, 6, true},
        {R"(fireworks_count="2")", "a", false, 4, false}, // 2 / 3 is 0: never refilled
        {R"(fireworks_count="0")", "a", false, 0, false},
        {R"(fireworks_count="-3")", "a", false, 0, false},
        {R"(fireworks_count="3" firework="b")", "a", false, 6, true},
        {R"(fireworks_count="3" firework="zz")", "a", false, 0, false},
        {R"(fireworks_count="3" firework="a")", "", false, 0, false}, // no emitter: launch ends
        {R"(fireworks_count="3" dest_rect="100, 100, -5, 10")", "a", false, 0, false},
        {R"(fireworks_count="3" dest_rect="100, 100, 10, -1")", "a", false, 0, false},
        {R"(fireworks_count="3" start_offset="-5000, 10")", "a", false, 0, false},
        {R"(fireworks_count="3" dest_rect="100, 100, 0, 0")", "a", false, 6, true},
    };
    for (const Case& c : cases) {
        const std::string emitter = *c.fireworks ? "trail" : "";
        const auto widget = Make(std::string("<Fireworks ") + c.attributes + R"(>
            <Firework alias="a" emitter=")" + emitter + R"(" expl_alias="burst" flight_time="0.1"/>
            <Firework alias="b" emitter="burst" flight_time="0.1"/></Fireworks>)");
        widget->Start(c.single);
        EXPECT_EQ(widget->GetRunningCount(), c.launched) << c.attributes;
        // Past every firework's end: the widget relaunched, or it hid itself.
        for (int frame = 0; frame < 40; ++frame)
            Frame(50);
        EXPECT_EQ(widget->HasRunningFireworks(), c.relaunches) << c.attributes;
        EXPECT_EQ(widget->IsVisible(), c.relaunches) << c.attributes;
    }
}

TEST_F(FireworksTest, StartWhileRunningOnlyShowsAndCancelDropsOnlyTheWaiting)
{
    const auto widget = Make(R"(<Fireworks fireworks_count="3" start_delay="1">
        <Firework emitter="trail" expl_alias="burst" flight_time="0.1"/></Fireworks>)");
    widget->Start(true);
    widget->Finish();
    widget->HideNow();
    widget->Start(false); // shows again; neither launches nor clears the finish
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_EQ(widget->GetRunningCount(), 3);
    widget->CancelPending();
    EXPECT_EQ(widget->GetRunningCount(), 0);

    const auto flying = Make(R"(<Fireworks fireworks_count="3">
        <Firework emitter="trail" expl_alias="burst" flight_time="0.5"/></Fireworks>)");
    flying->Start(true);
    Frame(50);
    flying->CancelPending();
    EXPECT_EQ(flying->GetRunningCount(), 3);
    flying->Stop();
    EXPECT_FALSE(flying->HasRunningFireworks());
    EXPECT_FALSE(flying->IsVisible());
}

// One rocket from the bottom middle (an offset of minus half the width leaves x no choice) to
// (300, 200).
TEST_F(FireworksTest, ARocketFliesStraightToItsTargetAndBurstsThere)
{
    const int width = graphics->GetWidth(), height = graphics->GetHeight();
    const auto widget = Make(R"(<Fireworks fireworks_count="1" dest_rect="300, 200, 0, 0"
        start_offset=")" + std::to_string(-width / 2) + R"(, 0">
        <Firework emitter="trail" expl_alias="dot" flight_time="0.4"/></Fireworks>)");
    widget->Start(true);
    for (int frame = 0; frame < 10; ++frame)
        Frame(20); // 0.2 s: half-way
    const float x = (width / 2 + 300) / 2.0f, y = (height + 200) / 2.0f;
    const ovra::core::rect half_way(x - 20, y - 20, x + 20, y + 20);
    const ovra::core::rect target(300 - 20, 200 - 20, 300 + 20, 200 + 20);
    Draw();
    EXPECT_GT(CountLit({half_way}).inside, 0);
    EXPECT_EQ(CountLit({target}).inside, 0);
    for (int frame = 0; frame < 12; ++frame)
        Frame(20);
    Draw();
    // Only the burst shows, at the target; the rocket is gone.
    const SLit lit = CountLit({target});
    EXPECT_GT(lit.inside, 0);
    EXPECT_EQ(lit.outside, 0);
}

// A flight time of 0 starts the firework at its target: its first update bursts it there.
TEST_F(FireworksTest, WithoutAFlightTheBurstTakesOverAtTheTargetAtOnce)
{
    const auto widget = Make(R"(<Fireworks fireworks_count="1" dest_rect="600, 300, 0, 0">
        <Firework emitter="trail" expl_alias="dot"/></Fireworks>)");
    widget->Start(true);
    Frame(20);
    Frame(20);
    Draw();
    const SLit lit = CountLit({ovra::core::rect(580, 280, 620, 320)});
    EXPECT_GT(lit.inside, 0);
    EXPECT_EQ(lit.outside, 0);
}

} // namespace
