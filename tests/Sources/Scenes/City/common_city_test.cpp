/*
 * Tests CCommonCity with a four-building view and an info dialog written into the data folder
 * before LoadView reads them. Each test buys or levels constructions on the fixture's user, steps
 * frames, draws, and checks pixel colours at points inside the 60 x 60 sprites placed at each
 * construction's left and top. The user event depot, the city depot and the ball and epoch depots
 * are created inside the tests that need them.
 */
#include "city_fixture.h"

#include "Scenes/City/common_city.h"
#include "Scenes/City/construction.h"
#include "Scenes/City/constructions.h"
#include "Scenes/Common/info_dialog.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/city_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A city of four buildings over a small blue background square, with a white foreground square.
// b's yellow layer stands over a; d has only a first level.
const char* const kFourBuildingsView = R"(<City>
  <Background><Layer><Item type="sprite" alias="small_blue"/></Layer></Background>
  <Constructions>
    <Common><HighlightLayerAppear salut_start_time="0.2"/>
      <Fireworks><Firework emitter="burst" flight_time="0.1"/></Fireworks></Common>
    <Construction id="a" order="1" left="100" top="100" mouse_hold_delay="0.1">
      <Upgrades><Upgrade id="0" enable_user_events="built_a"/><Upgrade id="1"/></Upgrades>
      <Layer upgrade="0"><Item type="sprite" alias="red"/></Layer>
      <Layer upgrade="1"><Item type="sprite" alias="green"/></Layer>
      <Layer type="highlight"><Item type="sprite" alias="red"/></Layer>
      <Fireworks fireworks_count="1" size="10, 10" offset="0, 300"/></Construction>
    <Construction id="b" order="2" left="200" top="100" mouse_hold_delay="0.1">
      <Upgrades><Upgrade id="0"/></Upgrades>
      <Layer><Item type="sprite" alias="blue"/></Layer>
      <Layer type="highlight"><Item type="sprite" alias="blue"/></Layer>
      <Layer show_after="a"><Item type="sprite" alias="small_yellow" offset="-90, 10"/></Layer>
    </Construction>
    <Construction id="c" order="0" left="300" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
      <Layer><Item type="sprite" alias="magenta"/></Layer></Construction>
    <Construction id="d" left="400" top="100"><Upgrades><Upgrade id="0"/></Upgrades>
      <Layer><Item type="sprite" alias="white"/></Layer></Construction>
  </Constructions>
  <Foreground><Layer><Item type="sprite" alias="small_white" offset="500, 20"/></Layer></Foreground>
</City>)";

// The info box: a yellow plate from (380, 290) to (580, 350); a's page marks itself red, b's
// green; the ball image and its resource on the row from y 300.
const char* const kInfo = R"(<ConstructionsInfo>
  <ConstructionInfoDialog id="info" order="60">
    <Control type="PANEL" id="ID_PLATE" kind="plate" left="380" top="290" width="200" height="60"/>
    <Control type="PAGECONTROL" id="ID_PAGES" left="400" top="300">
      <Page id="a_0"><Control type="IMAGE" id="ID_MARK" sprite="small_red"/></Page>
      <Page id="b"><Control type="IMAGE" id="ID_MARK" sprite="small_green"/></Page>
    </Control>
    <Control type="IMAGE" id="ID_BALL_IMG" sprite="small_white" left="450" top="300"/>
    <Control type="LABEL" id="ID_BALL_RESOURCE" string="resource" left="500" top="300"/>
  </ConstructionInfoDialog></ConstructionsInfo>)";

// SetScene attaches the city's widgets to the fixture's scene, so Frame, MoveTo and Draw reach
// them.
class CommonCity : public CityTest {
protected:
    void SetUp() override
    {
        CityTest::SetUp();
        WriteFile("Settings/Scenes/City/city_view.xml", kFourBuildingsView);
        WriteFile("Settings/Scenes/City/city_info_dialog.xml", kInfo);
        // ID_PLATE uses this plate kind, textured with small_yellow, so any plate pixel reads
        // yellow.
        LoadKinds(R"(<Panels><Panel kind="plate" texture="small_yellow">
            <Glass tex_rect="0, 0, 4, 4" margins="0, 0, 0, 0"/></Panel></Panels>)");
        user = &MakeUser();
        city = boost::make_shared<CCommonCity>();
        city->LoadView();
        city->SetScene(scene.get());
    }
    void TearDown() override
    {
        city.reset();
        CityTest::TearDown();
    }

    // operator[] adds the construction's entry if it is missing, so an unbought id can be bought
    // here.
    void Buy(CUser::CityState& state, const std::string& id, unsigned upgrade)
    {
        state.constructions[id].bought = true;
        state.constructions[id].upgrade = upgrade;
    }

    CUser* user = nullptr;
    boost::shared_ptr<CCommonCity> city;
};

TEST_F(CommonCity, ShowsOnlyTheBoughtConstructionsOfTheCurrentOrTheBestCity)
{
    Buy(user->_city, "a", 0);
    Buy(user->_city, "b", 0);
    user->_city.constructions["c"].has_plan = true;
    Buy(user->_city, "d", 3); // a level the view does not have
    Buy(user->_best_city, "a", 1);
    // b's small_yellow sits at offset -90, 10 from b's (200, 100), which covers (110, 110) to
    // (140, 140) over a. In the best city only a is bought, at level 1, so every point of a reads
    // green and b's points read black.
    const struct Case {
        int x, y;
        uint32_t current, best;
        const char* what;
    } cases[] = {
        {5, 5, blue, blue, "background"},
        {505, 25, white, white, "foreground"},
        {105, 105, red, green, "a at its level"},
        {120, 120, yellow, green, "b's layer right after a"},
        {205, 105, blue, black, "b"},
        {305, 105, black, black, "c: only its plan"},
        {405, 105, black, black, "d: no such level"},
    };
    // Loading the current city again after the best one shows that switching back restores the
    // current buildings rather than keeping the best city's.
    for (const bool best : {false, true, false}) {
        city->LoadUserCity(best);
        Frame();
        Draw();
        for (const Case& c : cases)
            EXPECT_EQ(FrameRgb(c.x, c.y), best ? c.best : c.current)
                << c.what << (best ? " (best)" : "");
        EXPECT_FALSE(city->IsConstructionBusy("a")) << "built without a show";
    }
}

// Buying builds with the show: the level's user events become available at once, and the
// construction is busy until its salute has fired and burnt out. A built one changes at once.
TEST_F(CommonCity, UpgradeBuildsWithTheShowOnlyWhatIsNotBuiltYet)
{
    WriteFile("Settings/user_events.xml", R"(<UserEvents>
        <UserEvent id="built_a" available_by_default="0"><If type="IF_TEST" length="1"/></UserEvent>
        </UserEvents>)");
    const CUserEventDepot* events = CreateUserEventDepot();
    ASSERT_TRUE(city_depot.IsValid());
    // An unknown id and an upgrade id that a's Upgrades lacks are both refused, and neither makes
    // the event available.
    EXPECT_FALSE(city_depot->UpgradeConstruction("nowhere", 0));
    EXPECT_FALSE(city_depot->UpgradeConstruction("a", 5));
    EXPECT_FALSE(events->GetEvents()[0].is_available);

    ASSERT_TRUE(city_depot->UpgradeConstruction("a", 0));
    EXPECT_TRUE(events->GetEvents()[0].is_available);
    int salute = 0;
    // The loop records the ms value from before Frame moved the clock, so the frame that brings
    // the clock to 200 ms, salut_start_time 0.2, is recorded as 180.
    for (int ms = 0; ms < 5000 && city->IsConstructionBusy("a"); ms += 20) {
        Frame();
        const auto fireworks = city->GetConstructions()->GetChildren();
        for (const auto& child : fireworks)
            if (auto widget = boost::dynamic_pointer_cast<CFireworksWidget>(child);
                widget && widget->HasRunningFireworks() && !salute)
                salute = ms;
    }
    EXPECT_GE(salute, 180) << "the salute waits for its time";
    EXPECT_FALSE(city->IsConstructionBusy("a"));

    // A construction that is already built takes its new level with no show: it is not busy, and
    // green is drawn after one frame.
    ASSERT_TRUE(city_depot->UpgradeConstruction("a", 1));
    EXPECT_FALSE(city->IsConstructionBusy("a"));
    Frame();
    Draw();
    EXPECT_EQ(FrameRgb(105, 105), green);

    city.reset();
    // The test expects the city depot to become invalid once the city it serves is gone.
    EXPECT_FALSE(city_depot.IsValid());
}

// The shipped rules raise every built construction to its upgrade: its first level makes its
// rule available, and once enough levels are won it stands at its second level, with the player
// and in the city.
TEST_F(CommonCity, TheShippedRulesUpgradeEveryBuiltConstruction)
{
    // The fixture's city was loaded from the four-building view, so it is dropped and rebuilt
    // after the shipped view and user events are written.
    city.reset();
    const std::string view = StagedDataText("Settings/Scenes/City/city_view.xml");
    WriteFile("Settings/Scenes/City/city_view.xml", view);
    WriteFile("Settings/user_events.xml", StagedDataText("Settings/user_events.xml"));
    city = boost::make_shared<CCommonCity>();
    city->LoadView();
    city->SetScene(scene.get());
    CUserEventDepot* events = CreateUserEventDepot();
    user->SetMode(GAME_MODE_ADVENTURE, 0);

    // A construction counts as upgradable when one of its Upgrade elements has id 1; an Upgrade
    // with no id reads as 0.
    std::vector<std::string> upgradable;
    const ovra::CXmlNodeList constructions =
        XmlElement(view, "City/Constructions").SelectNodes("Construction");
    for (unsigned i = 0; i < constructions.GetCount(); ++i) {
        const ovra::CXmlNodeList upgrades = constructions.GetItem(i).SelectNodes("Upgrades/Upgrade");
        for (unsigned u = 0; u < upgrades.GetCount(); ++u)
            if (upgrades.GetItem(u).GetInt("id", 0) == 1)
                upgradable.push_back(constructions.GetItem(i).GetString("id"));
    }
    ASSERT_FALSE(upgradable.empty());
    for (const std::string& id : upgradable) {
        user->_city.constructions[id].bought = true;
        ASSERT_TRUE(city_depot->UpgradeConstruction(id, 0)) << id;
    }
    // Twenty completed levels, with statistics numbered 1 to 20, are expected to be enough to
    // unlock every second level.
    for (int won = 0; won < 20; ++won)
        events->OnLevelCompleted(LevelPlayStatistics(won + 1));
    for (const std::string& id : upgradable)
        EXPECT_EQ(user->_city.constructions[id].upgrade, 1u) << id;
}

// Resting on a construction opens the info box on its page with the ball it brings, when the
// info is enabled; a construction whose ball has no picture shows no ball, and its plate ends
// where the ball's row begins, leaving no empty row. Leaving any construction closes the box. A
// press reaches the scene as notification 500.
TEST_F(CommonCity, TheInfoBoxShowsTheConstructionUnderTheMouseWithItsBall)
{
    // Ball type 2 gets a magenta sprite in both ball depots; the epochs give a a ball of that type
    // and give b none.
    AddSolidSprite("ball_2", 30, 30, magenta);
    chips_depot_holder.Create(XmlElement("<Balls><Ball type='2'/></Balls>", "Balls"));
    field_balls_depot_holder.Create(
        XmlElement("<Balls><Ball type='2' default_sprite='ball_2'><State name='DEFAULT'/></Ball></Balls>",
                   "Balls"),
        "Ball");
    epochs_depot_holder.Create(XmlElement(R"(<Epochs><GameComplete>
        <Construction id="a"><Ball type="2"/></Construction><Construction id="b"/>
        </GameComplete></Epochs>)", "Epochs"));
    city->SetConstructionLevel("a", 0, true);
    city->SetConstructionLevel("b", 0, true);
    const auto info = city->GetInfoDialog();

    MoveTo(110, 110);
    // Ten frames are 200 ms of rest on a, past its mouse_hold_delay of 0.1 s.
    Frames(10);
    EXPECT_FALSE(info->IsVisible()) << "info disabled";

    city->SetInfoEnabled(true);
    // The mouse leaves and comes back, so that the rest on a starts again after the info is
    // enabled.
    MoveTo(500, 500);
    MoveTo(110, 110);
    Frames(10);
    ASSERT_TRUE(info->IsVisible());
    Draw();
    // (405, 305) lies inside the page's 30 x 30 mark, which starts at the pages' origin (400,
    // 300).
    EXPECT_EQ(FrameRgb(405, 305), red) << "a's page";
    EXPECT_EQ(city->GetConstructions()->GetCurrentConstruction()->GetId(), "a");
    EXPECT_EQ(FrameRgb(455, 305), magenta) << "a's ball";
    // (385, 345) is near the bottom of the full plate, which runs from y 290 to 350.
    EXPECT_EQ(FrameRgb(385, 345), yellow) << "a's plate holds the ball's row";

    MoveTo(210, 110);
    Frames(10);
    ASSERT_TRUE(info->IsVisible());
    Draw();
    EXPECT_EQ(FrameRgb(405, 305), green) << "b's page";
    EXPECT_EQ(FrameRgb(455, 305), black) << "b brings no ball: none is shown";
    EXPECT_EQ(FrameRgb(385, 295), yellow) << "b's plate";
    EXPECT_EQ(FrameRgb(385, 305), black) << "b's plate ends where the ball's row begins";

    MoveTo(110, 110);
    Frames(10);
    Draw();
    EXPECT_EQ(FrameRgb(385, 345), yellow) << "a's plate whole again";

    // One frame away from every construction is enough to close the box and clear the current
    // construction.
    MoveTo(500, 500);
    EXPECT_FALSE(info->IsVisible());
    EXPECT_EQ(city->GetConstructions()->GetCurrentConstruction(), nullptr);

    // The press and the release on a send construction_pressed to the scene exactly once.
    Click(110, 110);
    EXPECT_EQ(scene->notified, std::vector<int>{CCommonCity::construction_pressed});
}

} // namespace
