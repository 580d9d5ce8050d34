#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/GameField/field_object.h"
#include "depot_providers.h"
#include "gui_scene_fixture.h"
#include "test_rgb.h"
#include "xml_text.h"

#include "objects/sprite.h"

namespace {

using ovra::core::point;
using Sprites = std::vector<boost::shared_ptr<ovra::CSprite>>;

// Balls of two looks: type 1 red, type 2 blue in DEFAULT and with three layers in SELECT; a
// ball without a hot spot of its own; cells of 40 x 30.
class FieldObjects : public ovra::test::GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        sprites->AddSolidTexture("red", 20, 20, 0xFF000000u | kRed);
        sprites->AddSolidTexture("blue", 20, 20, 0xFF000000u | kBlue);
        sprites->LoadScript(
            "balls.xml",
            R"(<Sprite alias="red" texture="red" rect="0, 0, 20, 20" hot_spot="10, 10"/>
               <Sprite alias="blue" texture="blue" rect="0, 0, 20, 20" hot_spot="10, 10"/>
               <Sprite alias="loose" texture="red" rect="0, 0, 20, 20"
                       hot_spot="-100000000, -100000000"/>)");
        common_depot_holder.Create(XmlElement("<Common cell_w='40' cell_h='30'/>", "Common"));
        field_balls_depot_holder.Create(
            XmlElement("<Balls>"
                       "<Ball type='1' default_sprite='red'><State name='DEFAULT'/></Ball>"
                       "<Ball type='2' default_sprite='blue'><State name='DEFAULT'/>"
                       "<State name='SELECT'><Sprite alias='blue'/><Sprite alias='red'/>"
                       "<Sprite alias='red'/></State></Ball>"
                       "<Ball type='3' default_sprite='loose'><State name='DEFAULT'/></Ball>"
                       "</Balls>",
                       "Balls"),
            "Ball");
    }
    void TearDown() override
    {
        DestroyFieldBallsDepot();
        DestroyCommonDepot();
        GuiSceneTest::TearDown();
    }

    static Sprites Layers(const AFieldObject& object)
    {
        Sprites list;
        object.CollectSprites(list);
        return list;
    }

    // A pixel of the object drawn alone on black.
    uint32_t Draw(AFieldObject& object, int x, int y)
    {
        DrawFrame([&object] { object.Render(); });
        return FrameRgb(x, y);
    }
};

TEST_F(FieldObjects, ShowsItsTypeInAStateAndFollowsItsObject)
{
    CChipFieldObject ball(1, 100, 100, 0);
    EXPECT_FALSE(ball.HasLayers());
    EXPECT_TRUE(ball.SetState(FOS_DEFAULT));
    EXPECT_FALSE(ball.SetState(FOS_DEFAULT)); // already shown
    EXPECT_EQ(Draw(ball, 100, 100), kRed);

    ball.SetPosition(200, 150);
    ASSERT_EQ(Layers(ball).size(), 1u);
    EXPECT_EQ(Layers(ball)[0]->GetPosition(), point(200, 150));
    EXPECT_EQ(Draw(ball, 200, 150), kRed);
    EXPECT_EQ(Draw(ball, 100, 100), 0u);

    // A new type starts cleared, so the same state is built anew, where the object is.
    ball.SetAngle(30);
    EXPECT_TRUE(ball.Set(2, FOS_DEFAULT));
    EXPECT_EQ(Layers(ball)[0]->GetAngle(), 30.0f);
    EXPECT_EQ(Draw(ball, 200, 150), kBlue);
    EXPECT_TRUE(ball.SetState(FOS_SELECT));
    EXPECT_EQ(Layers(ball).size(), 2u); // three aliases, two layers
    EXPECT_EQ(Draw(ball, 200, 150), kRed); // the second layer is drawn above the first

    EXPECT_FALSE(ball.SetState(FOS_DEAD)); // not described: cleared
    EXPECT_EQ(ball.GetState(), -1);
    EXPECT_FALSE(ball.HasLayers());
    EXPECT_EQ(Draw(ball, 200, 150), 0u);
    EXPECT_FALSE(ball.SetState(-1)); // cleared already
    EXPECT_TRUE(ball.SetState(FOS_DEFAULT));
    EXPECT_TRUE(ball.SetState(-1));
    EXPECT_FALSE(ball.HasLayers());
}

TEST_F(FieldObjects, CopiesShareTheirPicturesUntilOneChangesState)
{
    CChipFieldObject ball(2, 50, 50, 0);
    ball.SetState(FOS_DEFAULT);
    CChipFieldObject copy(ball);
    EXPECT_EQ(Layers(copy)[0], Layers(ball)[0]);
    copy.SetState(FOS_SELECT);
    EXPECT_NE(Layers(copy)[0], Layers(ball)[0]);
    EXPECT_EQ(Layers(ball).size(), 1u);
    EXPECT_EQ(Draw(ball, 50, 50), kBlue);
}

TEST_F(FieldObjects, ASpriteWithoutAHotSpotTurnsAboutTheMiddleOfACell)
{
    CChipFieldObject ball(3, 100, 100, 0);
    ASSERT_TRUE(ball.SetState(FOS_DEFAULT));
    EXPECT_EQ(Layers(ball)[0]->GetHotSpot(), point(20, 15)); // half the width, half the height
}

} // namespace
