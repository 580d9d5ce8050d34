#include "city_fixture.h"

#include "Scenes/City/city_scene.h"
#include "Scenes/City/common_city.h"
#include "Scenes/Common/info_dialog.h"
#include "User/user.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// One construction, red at its first level and green at its second; the invitation to click
// is drawn at (500, 400).
const char* const kView = R"(<City><Constructions>
    <Construction id="a" left="100" top="100" mouse_hold_delay="0.1">
      <Upgrades><Upgrade id="0"/><Upgrade id="1"/></Upgrades>
      <Layer upgrade="0"><Item type="sprite" alias="red"/></Layer>
      <Layer upgrade="1"><Item type="sprite" alias="green"/></Layer>
      <Layer type="highlight"><Item type="sprite" alias="red"/></Layer></Construction>
  </Constructions></City>)";

class CitySceneTest : public CityTest {
protected:
    void SetUp() override
    {
        CityTest::SetUp();
        WriteFile("Settings/Scenes/City/city_view.xml", kView);
        WriteFile("Settings/Scenes/City/city_info_dialog.xml",
                  R"(<ConstructionsInfo><ConstructionInfoDialog id="info"/></ConstructionsInfo>)");
        WriteFile("Settings/Scenes/City/city.xml",
                  R"(<City><ClickButtonLabel string="click" left="500" top="400"/></City>)");
        font_locale->locale().AddString({"click", "CLICK", ovra::test::TestFontLocale::FontStyle()});
        CUser& user = MakeUser();
        user._city.constructions["a"].bought = true;
        user._best_city.constructions["a"] = {false, true, 1};
        city = boost::make_shared<CCommonCity>();
        city->LoadUserCity(false);
        city_scene = CreateCityScene(city);
        city_scene->LoadScene();
        city_scene->ShowNow();
    }
    void TearDown() override
    {
        city_scene.reset();
        city.reset();
        CityTest::TearDown();
    }

    void Enter(int param)
    {
        city_scene->_entry_param = param;
        city_scene->Start();
    }
    // One frame of the city scene; false once it has left.
    bool SceneFrame(bool click = false)
    {
        time += 20;
        loop.SetTime(time);
        input->SetButton(0, click);
        city_scene->ProcessInput(0.02f);
        const bool on = city_scene->IUpdatableUpdate(0.02f);
        input->SetButton(0, false);
        input->NextFrame();
        return on;
    }
    // Frames until the scene leaves; the milliseconds it took, or -1.
    int UntilLeft()
    {
        for (int ms = 20; ms < 3000; ms += 20)
            if (!SceneFrame())
                return ms;
        return -1;
    }
    uint32_t DrawnAt(int x, int y)
    {
        DrawFrame([this] { city_scene->IRenderableRender(); });
        return FrameRgb(x, y);
    }
    bool LabelShown()
    {
        DrawFrame([this] { city_scene->IRenderableRender(); });
        return CountLit({ovra::core::rect(480, 380, 560, 420)}).inside > 0;
    }

    boost::shared_ptr<CCommonCity> city;
    boost::shared_ptr<CCityScene> city_scene;
    int time = 0;
};

// From the shop or the menu's city button the city shows at once; a click leaves at once with
// result 1, and so does a press on a construction.
TEST_F(CitySceneTest, EnteredToShowTheCityItShowsAtOnceAndLeavesAtTheFirstClick)
{
    Enter(1);
    ASSERT_TRUE(SceneFrame());
    EXPECT_EQ(DrawnAt(105, 105), red);
    EXPECT_TRUE(LabelShown());
    ASSERT_TRUE(SceneFrame());
    input->MoveTo(300, 300);
    EXPECT_FALSE(SceneFrame(true));
    EXPECT_EQ(city_scene->_result, 1);
    EXPECT_FALSE(LabelShown());
    city_scene->Stop();

    Enter(1);
    ASSERT_TRUE(SceneFrame());
    input->MoveTo(110, 110);
    EXPECT_FALSE(SceneFrame(true)) << "a press on a construction";
    EXPECT_EQ(city_scene->_result, 1);
}

// From the game the city fades in from black and, after a click, out again at twice the
// fader's speed (500 a second), then leaves with result 2. A click during the fade-in is
// ignored but hides the invitation; a right click only closes the info box.
TEST_F(CitySceneTest, EnteredFromTheGameItFadesInAndOutAndLeavesWithResultTwo)
{
    Enter(2);
    ASSERT_TRUE(SceneFrame());
    EXPECT_LT(DrawnAt(105, 105) >> 16, 0x40u);
    city_scene->OnLeftDown();
    city_scene->OnRightUp();
    int shown = -1;
    for (int ms = 40; ms < 2000 && shown < 0; ms += 20) {
        ASSERT_TRUE(SceneFrame());
        if (DrawnAt(105, 105) == red)
            shown = ms;
    }
    EXPECT_GE(shown, 480);
    EXPECT_LE(shown, 600);
    EXPECT_EQ(city_scene->GetRunnerState(), CCityScene::waiting_for_click);
    EXPECT_TRUE(LabelShown()) << "the invitation, once the city is in view";

    city_scene->OnLeftDown();
    const int left = UntilLeft();
    EXPECT_GE(left, 480);
    EXPECT_LE(left, 600);
    EXPECT_EQ(city_scene->_result, 2);
    EXPECT_LT(DrawnAt(105, 105) >> 16, 0x08u) << "black";
}

// From the menu's best city the best city fades in; leaving brings the current city back into
// the shared view.
TEST_F(CitySceneTest, TheBestCityIsShownUntilTheSceneIsLeft)
{
    Enter(3);
    for (int frame = 0; frame < 40; ++frame)
        ASSERT_TRUE(SceneFrame());
    EXPECT_EQ(DrawnAt(105, 105), green);
    EXPECT_TRUE(LabelShown());
    city_scene->OnLeftDown();
    EXPECT_GT(UntilLeft(), 0);
    EXPECT_EQ(city_scene->_result, 2);
    city_scene->Stop();

    city->SetScene(scene.get());
    Frame();
    Draw();
    EXPECT_EQ(FrameRgb(105, 105), red);
}

} // namespace
