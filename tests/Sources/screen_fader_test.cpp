#include "screen_fader.h"

#include "gui_scene_fixture.h"

#include "xml/xml_file.h"

#include <gtest/gtest.h>

namespace {

class ScreenFader : public ovra::test::GuiSceneTest {
protected:
    // Runs frames of dt seconds for the given time, as the widget tree does (a hidden fader is
    // not updated).
    static void Run(CScreenFader& fader, float seconds, float dt = 0.01f)
    {
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            fader.IUpdatableUpdate(dt);
    }
};

TEST_F(ScreenFader, CoversTheScreenWithANearlyBlackModalQuad)
{
    CScreenFader fader(100, 255, 0);
    EXPECT_EQ(fader.GetOrder(), 100);
    EXPECT_FALSE(fader.IsVisible());
    EXPECT_TRUE(fader.IsModal());
    EXPECT_EQ(fader.GetSize(), ovra::core::point(static_cast<float>(graphics->GetWidth()),
                                                 static_cast<float>(graphics->GetHeight())));
    fader.SetAlpha(255);
    EXPECT_TRUE(fader.IsVisible());
    DrawFrame([&] { fader.IRenderableRender(); });
    EXPECT_EQ(FrameRgb(10, 10), 0x010101u);
    EXPECT_EQ(FrameRgb(graphics->GetWidth() - 1, graphics->GetHeight() - 1), 0x010101u);
}

// At 255 units a second the level follows the time: half way after half a second.
TEST_F(ScreenFader, TheLevelFollowsTheTimeOfTheFade)
{
    CScreenFader fader(0, 0, 255);
    fader.FadeIn(255, 0);
    EXPECT_TRUE(fader.IsVisible());
    EXPECT_EQ(fader.GetAlpha(), 255);
    const struct {
        float seconds;
        int alpha;
    } falling[] = {{0.25f, 191}, {0.25f, 128}, {0.25f, 64}, {0.3f, 0}};
    for (const auto& c : falling) {
        Run(fader, c.seconds);
        EXPECT_NEAR(fader.GetAlpha(), c.alpha, 2) << c.seconds;
    }
    EXPECT_FALSE(fader.IsVisible());
    EXPECT_FALSE(fader.IsFading());

    fader.FadeOut(0, 255);
    Run(fader, 0.5f);
    EXPECT_NEAR(fader.GetAlpha(), 128, 2);
    Run(fader, 0.6f);
    EXPECT_EQ(fader.GetAlpha(), 255);
    EXPECT_TRUE(fader.IsVisible());
    EXPECT_FALSE(fader.IsFading());

    // A fade that stops short of 0 leaves the fader shown.
    fader.FadeTo(135);
    Run(fader, 1.0f);
    EXPECT_EQ(fader.GetAlpha(), 135);
    EXPECT_TRUE(fader.IsVisible());
}

// Amounts below one unit gather over the frames; the rest after rounding carries over.
TEST_F(ScreenFader, ShortFramesGatherWholeUnits)
{
    CScreenFader fader(0, 0, 10);
    fader.FadeOut(100, 200);
    const int expected[] = {100, 100, 101, 101, 102};
    for (int alpha : expected) {
        EXPECT_EQ(fader.GetAlpha(), alpha);
        fader.IUpdatableUpdate(0.06f); // 0.6 units a frame
    }
}

TEST_F(ScreenFader, FadeToTheCurrentLevelOrSetAlphaZeroStopsShowing)
{
    CScreenFader fader(0, 80, 255);
    fader.SetAlpha(80);
    fader.FadeTo(80);
    EXPECT_FALSE(fader.IsFading());

    fader.FadeTo(200);
    Run(fader, 0.1f);
    EXPECT_TRUE(fader.IsFading());
    fader.SetAlpha(0);
    EXPECT_FALSE(fader.IsVisible());
    EXPECT_EQ(fader.GetAlpha(), 0);
    Run(fader, 1.0f); // a hidden fader is not updated
    EXPECT_EQ(fader.GetAlpha(), 0);
}

// Darkening or dark, the fader holds every click; clearing, what comes into view takes them: a
// click on a button behind a dialog's dimming, the moment the dialog had gone, was lost.
TEST_F(ScreenFader, HoldsInputUnlessItClears)
{
    CScreenFader fader(0, 0, 150);
    const ovra::core::point middle(100.0f, 100.0f);
    const auto holds = [&] { return fader.IsModal() && fader.HitTest(middle); };
    fader.FadeOut(0, 135);
    EXPECT_TRUE(holds()) << "darkening";
    Run(fader, 1.0f);
    ASSERT_EQ(fader.GetAlpha(), 135);
    EXPECT_TRUE(holds()) << "dimmed";

    fader.FadeTo(0);
    Run(fader, 0.5f);
    EXPECT_TRUE(fader.IsVisible());
    EXPECT_FALSE(fader.IsModal()) << "clearing";
    EXPECT_FALSE(fader.HitTest(middle)) << "clearing";

    Run(fader, 1.0f);
    EXPECT_FALSE(fader.IsVisible());

    // Back down from dark to a dim level: clearing on the way, holding once there.
    fader.SetAlpha(255);
    EXPECT_TRUE(holds()) << "dark";
    fader.FadeTo(135);
    EXPECT_FALSE(holds()) << "clearing toward the dim level";
    Run(fader, 1.0f);
    ASSERT_EQ(fader.GetAlpha(), 135);
    EXPECT_TRUE(holds()) << "at the dim level";
    fader.FadeTo(0);
    fader.StopFading();
    EXPECT_TRUE(holds()) << "stopped short of clear";
}

TEST_F(ScreenFader, FromANodeTheLevelIsTheFadeTimes255AndItHasNoSpeed)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(
        new ovra::CXmlFile(R"(<Fader id="fader" left="5" top="7" fade="0.5"/>)", true));
    CScreenFader fader(file->SelectNode("Fader"));
    EXPECT_EQ(fader.GetAlpha(), 127);
    EXPECT_EQ(fader.GetPosition(), ovra::core::point(0, 0));
    EXPECT_TRUE(fader.IsModal());
    fader.FadeOut(127, 255);
    Run(fader, 1.0f);
    EXPECT_EQ(fader.GetAlpha(), 127);
}

} // namespace
