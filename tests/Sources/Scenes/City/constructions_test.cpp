#include "city_fixture.h"

#include "Scenes/City/construction.h"
#include "Scenes/City/constructions.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Constructions : public CityTest {
protected:
    boost::shared_ptr<CConstructions> Make(const std::string& text)
    {
        auto constructions = boost::make_shared<CConstructions>(Element(text), this);
        constructions->SetParent(scene.get());
        return constructions;
    }
    CConstruction& Get(const CConstructions& constructions, const std::string& id)
    {
        return *constructions.FindChild<CConstruction>(id);
    }
    // Frames until the construction is idle; the time it took, or -1 after five seconds.
    int UntilIdle(const CConstruction& construction)
    {
        for (int ms = 0; ms < 5000; ms += 20) {
            if (!construction.IsBusy())
                return ms;
            Frame();
        }
        return -1;
    }
};

// c comes before a in the drawing order, yet its layer named after a is drawn right after a
// (over a, under b); b's layer named after b itself comes after b's own; a layer after a
// construction that does not exist never shows; one after a construction that is not built
// still shows at its place.
TEST_F(Constructions, LayersNamedAfterAConstructionAreDrawnRightAfterIt)
{
    const auto city = Make(R"(<Constructions>
      <Construction id="a" order="1" left="100" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="red"/></Layer></Construction>
      <Construction id="b" order="2" left="130" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer show_after="b"><Item type="sprite" alias="small_magenta" offset="50, 0"/></Layer>
        <Layer><Item type="sprite" alias="green"/></Layer></Construction>
      <Construction id="c" order="0" left="400" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="blue"/></Layer>
        <Layer show_after="a"><Item type="sprite" alias="small_yellow" offset="-285, 10"/></Layer>
        <Layer show_after="nobody"><Item type="sprite" alias="white" offset="0, 100"/></Layer>
      </Construction>
      <Construction id="d" order="5" left="600" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="red"/></Layer></Construction>
      <Construction id="e" order="6" left="800" top="300"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="blue"/></Layer>
        <Layer show_after="d"><Item type="sprite" alias="small_green" offset="-200, -200"/></Layer>
      </Construction></Constructions>)");
    for (const char* id : {"a", "b", "c", "e"})
        EXPECT_TRUE(city->SetConstructionLevel(id, 0, true)) << id;
    EXPECT_FALSE(city->SetConstructionLevel("nobody", 0, true));
    EXPECT_EQ(Get(*city, "d").GetShowState(), ovra::WIDGET_HIDDEN);
    Frame();
    Draw();
    const struct Case {
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {105, 120, red, "a alone"},
        {120, 125, yellow, "c's layer over a"},
        {140, 125, green, "b over c's layer"},
        {185, 110, magenta, "b's own later layer over b"},
        {410, 120, blue, "c"},
        {410, 220, black, "the layer after nobody"},
        {610, 110, green, "e's layer at the place of d, not built"},
        {650, 150, black, "d, not built"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameRgb(c.x, c.y), c.rgb) << c.what;
}

const char* const kShow = R"(<Constructions>
  <Common>
    <LayerAppearTransformation duration="0.2">
      <Transparency linear="1"><Point t="0" alpha="1"/><Point t="1" alpha="0"/></Transparency>
    </LayerAppearTransformation>
    <HighlightLayerAppear emitter_start_time="0.1" salut_start_time="0.3"/>
    <Fireworks><Firework emitter="burst" flight_time="0.1"/></Fireworks>
  </Common>
  <Construction id="s" left="100" top="100" mouse_hold_delay="0.1">
    <Upgrades><Upgrade id="0" enable_user_events="x, y"/><Upgrade id="1"/></Upgrades>
    <Layer upgrade="0"><Item type="sprite" alias="red"/></Layer>
    <Layer upgrade="1"><Item type="sprite" alias="blue"/></Layer>
    <Layer type="highlight"><Item type="sprite" alias="small_white"/></Layer>
    <Layer type="temp"><Item type="emitter" alias="burst" offset="30, 200"/></Layer>
    <Layer type="acquire"><Item type="emitter" alias="burst" offset="30, 300"/></Layer>
    <Fireworks fireworks_count="1" size="0, 0" offset="400, 0"/>
  </Construction></Constructions>)";

// The first build fades the layers in, shows the temporary layer until it is spent, starts the
// acquire emitters after their delay, fires one salvo of twice the count, makes the level's
// user events available and keeps the construction busy meanwhile: the mouse that rests on it
// neither lights it nor is reported until the show is over.
TEST_F(Constructions, TheFirstBuildPlaysItsShowAndKeepsTheConstructionBusy)
{
    WriteFile("Settings/user_events.xml", R"(<UserEvents>
        <UserEvent id="x" available_by_default="0"><If type="IF_TEST" length="1"/></UserEvent>
        <UserEvent id="y" available_by_default="0"><If type="IF_TEST" length="1"/></UserEvent>
        </UserEvents>)");
    const CUserEventDepot* events = CreateUserEventDepot();
    const auto city = Make(kShow);
    CConstruction& s = Get(*city, "s");
    EXPECT_FALSE(s.IsBusy());

    ASSERT_TRUE(city->SetConstructionLevel("s", 0, false));
    EXPECT_TRUE(s.IsBusy());
    for (const UserEventData& event : events->GetEvents())
        EXPECT_TRUE(event.is_available) << event.id;
    MoveTo(110, 110); // on the highlight's shape
    Frame();          // particles move in steps of 33 ms
    Draw();
    EXPECT_LT(FrameRgb(150, 150) >> 16, 0x80u) << "still fading in";
    EXPECT_GT(CountLit({ovra::core::rect(110, 300, 150, 340)}).inside, 0) << "temporary layer";
    EXPECT_EQ(CountLit({ovra::core::rect(110, 400, 150, 440)}).inside, 0) << "acquire, waiting";
    Frames(9); // 0.22 s
    Draw();
    EXPECT_EQ(FrameRgb(150, 150), red);
    EXPECT_GT(CountLit({ovra::core::rect(110, 400, 150, 440)}).inside, 0) << "acquire emitter";
    EXPECT_EQ(FrameRgb(110, 110), red) << "no highlight while busy";
    Frames(10); // past the salute
    EXPECT_TRUE(s.IsBusy());
    EXPECT_TRUE(heard.empty());

    ASSERT_GT(UntilIdle(s), 0);
    Frames(2); // lit in the first idle update, drawn lit after the next
    Draw();
    EXPECT_EQ(FrameRgb(110, 110), white) << "lit once idle";
    EXPECT_EQ(heard, std::vector<std::string>{"hover s"}) << "the hold, reported once idle";
    EXPECT_EQ(CountLit({ovra::core::rect(110, 300, 150, 340)}).inside, 0) << "temp layer gone";
}

// Every change after the first build is immediate, even when a show is asked for: only the
// level's normal layers show, and nothing makes the construction busy.
TEST_F(Constructions, LaterLevelsAndImmediateBuildsSwitchLayersAtOnce)
{
    const auto city = Make(kShow);
    CConstruction& s = Get(*city, "s");
    ASSERT_TRUE(city->SetConstructionLevel("s", 0, true));
    EXPECT_FALSE(s.IsBusy());
    Frame();
    Draw();
    EXPECT_EQ(FrameRgb(150, 150), red);
    EXPECT_EQ(CountLit({ovra::core::rect(110, 300, 150, 340)}).inside, 0) << "no temp layer";

    EXPECT_FALSE(city->SetConstructionLevel("s", 2, false)) << "no such level";
    EXPECT_EQ(s.GetLevel(), 0);
    ASSERT_TRUE(city->SetConstructionLevel("s", 1, false));
    EXPECT_FALSE(s.IsBusy());
    Frames(10);
    Draw();
    EXPECT_EQ(FrameRgb(150, 150), blue);
    EXPECT_EQ(CountLit({ovra::core::rect(110, 300, 150, 440)}).inside, 0);
}

// The highlight layers are the clickable shape: the rest of the widget takes no mouse. With
// fade times of 0 the highlight comes and goes at once; a new view without "HighlightTime"
// sets the times back to 0.
TEST_F(Constructions, TheHighlightShapeTakesTheMouseAndTellsTheListener)
{
    Make(R"(<Constructions><Common><HighlightTime enter="5" leave="5"/></Common></Constructions>)");
    const auto city = Make(R"(<Constructions>
      <Construction id="h" left="100" top="100" mouse_hold_delay="0.1">
        <Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="red"/></Layer>
        <Layer type="highlight"><Item type="sprite" alias="small_white"/></Layer></Construction>
      <Construction id="unbuilt" left="300" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer type="highlight"><Item type="sprite" alias="white"/></Layer></Construction>
      </Constructions>)");
    city->SetConstructionLevel("h", 0, true);
    MoveTo(150, 150); // on the construction's picture, off its shape
    MoveTo(310, 110); // on the unbuilt one
    Frames(10);
    EXPECT_TRUE(heard.empty());

    MoveTo(110, 110);
    Draw();
    EXPECT_EQ(FrameRgb(110, 110), white);
    EXPECT_EQ(FrameRgb(150, 150), red);
    Frames(10);
    Click(112, 112);
    MoveTo(500, 500);
    Draw();
    EXPECT_EQ(FrameRgb(110, 110), red);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hover h", "press h", "release h", "leave h"}));
}

// With "show_immediately" every construction that has a first level is built with its show at
// creation; one without stays hidden. A construction without "Upgrades" has no level at all.
TEST_F(Constructions, ShowImmediatelyBuildsEveryConstructionThatHasAFirstLevel)
{
    const auto city = Make(R"(<Constructions show_immediately="1">
      <Common><HighlightLayerAppear salut_start_time="0.1"/>
        <Fireworks><Firework emitter="burst" flight_time="0.1"/></Fireworks></Common>
      <Construction id="first" left="100" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
        <Layer><Item type="sprite" alias="red"/></Layer><Fireworks fireworks_count="1"/></Construction>
      <Construction id="second" left="300" top="100"><Upgrades><Upgrade id="1"/></Upgrades>
        <Layer><Item type="sprite" alias="red"/></Layer></Construction>
      <Construction id="bare" left="500" top="100"><Layer><Item type="sprite" alias="red"/></Layer>
      </Construction></Constructions>)");
    EXPECT_EQ(Get(*city, "first").GetLevel(), 0);
    EXPECT_TRUE(city->IsConstructionBusy("first"));
    EXPECT_EQ(Get(*city, "second").GetShowState(), ovra::WIDGET_HIDDEN);
    EXPECT_FALSE(city->SetConstructionLevel("bare", 0, true));
    EXPECT_EQ(Get(*city, "bare").GetShowState(), ovra::WIDGET_HIDDEN);
}

} // namespace
