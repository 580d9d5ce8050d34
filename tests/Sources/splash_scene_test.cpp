#include "Scenes/Splash/splash_dialog.h"
#include "Scenes/Splash/splash_scene.h"

#include "game_engine_desc.h"
#include "game_engine_fixture.h"
#include "rgb_near.h"

#include "core/accessors.h"
#include "gui/controls/progress_bar.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kSplashFrame = 0.01f;

// Notes the frame in which each start-up step ran.
class RecordedInit : public IGameInit {
public:
    int GetStepCount() const override { return 21; }
    void InitStep(int step) override
    {
        steps.push_back({step, frame});
        std::this_thread::sleep_for(step_cost);
    }

    struct Ran {
        int step;
        int frame;
    };
    std::vector<Ran> steps;
    int frame = 0;
    std::chrono::milliseconds step_cost{0}; // what each step takes
};

const char* const kScreen = R"(<Dialog duration="2.0" fade_time="0.5">
    <Control type="IMAGE" id="logo" sprite="splash_logo" left="256" top="256"/></Dialog>)";

// The splash scene over the game's engine and data, with its own splash.xml.
class SplashScene : public GameEngineFixture {
protected:
    void Start(const std::string& inside)
    {
        WriteData("Settings/Scenes/Splash/splash.xml", "<Splash>" + inside + "</Splash>");
        StartEngine(MakeGameEngineDesc());
        scene = boost::make_shared<CSplashScene>(init);
        scene->LoadScene();
        scene->ShowNow();
        scene->Start();
    }
    void TearDown() override
    {
        scene.reset();
        GameEngineFixture::TearDown();
    }
    // One frame; false once the scene has finished.
    bool Frame()
    {
        ++init.frame;
        return scene->IUpdatableUpdate(kSplashFrame);
    }
    // Frames until the start-up phase began; the seconds it took.
    float SecondsOfSplashScreens()
    {
        int frames = 0;
        while (scene->GetPhase() == 1 && frames < 10000) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) * kSplashFrame;
    }

    uint32_t DrawnRgb(int x, int y) { return GameEngineFixture::DrawnRgb(*scene, x, y); }

    RecordedInit init;
    boost::shared_ptr<CSplashScene> scene;
};

// The game's own splash screen shows the logo in the middle of the screen once it has faded
// in (the green hill of its medallion, the red ball before it); black before.
TEST_F(SplashScene, TheGamesSplashScreenShowsTheLogoInTheMiddle)
{
    StartEngine(MakeGameEngineDesc());
    scene = boost::make_shared<CSplashScene>(init);
    scene->LoadScene();
    scene->ShowNow();
    scene->Start();
    Frame();
    EXPECT_LT(DrawnRgb(512, 384) & 0xF0F0F0u, 0x101010u) << std::hex << DrawnRgb(512, 384);
    for (int frame = 0; frame < 100; ++frame)
        Frame();
    EXPECT_TRUE(rgb_near(DrawnRgb(512, 384), 0x71A84Du)) << std::hex << DrawnRgb(512, 384);
    EXPECT_TRUE(rgb_near(DrawnRgb(512 - 42, 384 + 24), 0xDE382Du))
        << std::hex << DrawnRgb(512 - 42, 384 + 24);
    EXPECT_EQ(scene->GetPhase(), 1);
}

TEST_F(SplashScene, TwoScreensTakeTheirFadesAndDurationThenAllStepsRunInOneFrame)
{
    Start(std::string("<SplashDialogs>") + kScreen + kScreen + "</SplashDialogs>");
    EXPECT_EQ(scene->GetPhase(), 1);
    EXPECT_NEAR(SecondsOfSplashScreens(), 6.0f, 0.1f);
    EXPECT_TRUE(init.steps.empty());
    EXPECT_TRUE(Frame()); // the steps run in the frame after the start-up phase began
    ASSERT_EQ(init.steps.size(), 21u);
    for (int step = 0; step < 21; ++step) {
        EXPECT_EQ(init.steps[step].step, step);
        EXPECT_EQ(init.steps[step].frame, init.steps[0].frame);
    }
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(scene->IsFinished());
    EXPECT_EQ(scene->_result, 0);
}

TEST_F(SplashScene, WithoutSplashXmlTheStepsStillRunAndTheSceneFinishes)
{
    std::filesystem::remove("Settings/Scenes/Splash/splash.xml");
    StartEngine(MakeGameEngineDesc());
    scene = boost::make_shared<CSplashScene>(init);
    scene->LoadScene();
    scene->ShowNow();
    scene->Start();
    int frames = 0;
    while (Frame() && frames < 100)
        ++frames;
    EXPECT_LE(frames, 3);
    EXPECT_EQ(init.steps.size(), 21u);
}

// Short steps run back to back in the frames of the loading screen, which fill its bar to the
// last step.
TEST_F(SplashScene, TheInitDialogRunsShortStepsBackToBackAndFillsItsBar)
{
    Start(R"(<InitDialog id="init" fade_time="0.1">
        <Control type="PROGRESSBAR" id="ID_PROGRESS" left="100" top="600" width="800"
                 height="20"/></InitDialog>)");
    const auto dialog = scene->FindChild<ovra::AWidgetContainer>("init");
    ASSERT_TRUE(dialog);
    const auto bar = dialog->FindChild<ovra::CGuiProgressBar>("ID_PROGRESS");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetMax(), 20.0f);
    int frames = 0;
    while (Frame() && frames < 1000)
        ++frames;
    ASSERT_EQ(init.steps.size(), 21u);
    for (int step = 0; step < 21; ++step)
        EXPECT_EQ(init.steps[step].step, step);
    // Steps that take no time share their frames: far fewer frames than steps.
    EXPECT_LT(init.steps.back().frame - init.steps.front().frame, 10);
    EXPECT_EQ(bar->GetTargetValue(), 20.0f);
    EXPECT_TRUE(scene->IsFinished());
}

// A step longer than a frame leaves the next one to the next frame, so the bar moves between.
TEST_F(SplashScene, TheInitDialogRunsStepsLongerThanAFrameOneAFrame)
{
    Start(R"(<InitDialog id="init" fade_time="0.1"/>)");
    init.step_cost = std::chrono::milliseconds(20);
    int frames = 0;
    while (Frame() && frames < 1000)
        ++frames;
    ASSERT_EQ(init.steps.size(), 21u);
    for (int step = 1; step < 21; ++step)
        EXPECT_EQ(init.steps[step].frame, init.steps[step - 1].frame + 1) << step;
    EXPECT_TRUE(scene->IsFinished());
}

// The game's own loading screen: the bar's well shows empty at the first step, the fill
// is past a quarter by the middle step and fills the whole well after the last one.
TEST_F(SplashScene, TheGamesLoadingBarFillsFromEmptyToFull)
{
    StartEngine(MakeGameEngineDesc());
    scene = boost::make_shared<CSplashScene>(init);
    scene->LoadScene();
    scene->ShowNow();
    scene->Start();
    SecondsOfSplashScreens();
    init.step_cost = std::chrono::milliseconds(20); // one step a frame, so the bar is seen moving
    const auto run_until_steps = [&](size_t count) {
        while (init.steps.size() < count && Frame()) {
        }
        ASSERT_EQ(init.steps.size(), count);
    };
    constexpr uint32_t kWell = 0x0D0F33u, kFill = 0xF28C1Au;
    constexpr int left = 316, quarter = 314 + 99, three_quarters = 314 + 297, right = 708;
    const auto expect_at = [&](int x, uint32_t expected) {
        const uint32_t drawn = DrawnRgb(x, 568); // the middle row of the bar
        EXPECT_TRUE(rgb_near(drawn, expected)) << x << ": " << std::hex << drawn;
    };

    run_until_steps(1);
    expect_at(left, kWell);
    expect_at(right, kWell);
    run_until_steps(11); // 10 of 20
    expect_at(quarter, kFill);
    expect_at(three_quarters, kWell);
    run_until_steps(21);
    Frame(); // the bar shows the last value as the screen starts to fade out
    expect_at(left, kFill);
    expect_at(right, kFill);
    int frames = 0;
    while (Frame() && frames < 1000)
        ++frames;
    EXPECT_TRUE(scene->IsFinished());
}

// A splash screen alone, its clicks given straight to it.
TEST_F(SplashScene, AClickSkipsAScreenOnlyAfterItsSkippableTime)
{
    StartEngine(MakeGameEngineDesc());
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(
        R"(<Dialog duration="5" fade_time="0"><Control type="IMAGE" id="logo"/></Dialog>)",
        true));
    const auto dialog = boost::make_shared<CSplashDialog>(1.0f, 1.0f);
    dialog->Setup(file->SelectNode("Dialog"));
    dialog->Show();
    const auto run = [&](float seconds) {
        for (float t = 0; t < seconds - kSplashFrame / 2; t += kSplashFrame)
            dialog->IUpdatableUpdate(kSplashFrame);
    };
    run(0.5f);
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWN);
    dialog->OnControlClick(nullptr);
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWN);
    run(0.7f);
    dialog->OnControlClick(nullptr);
    EXPECT_NE(dialog->GetShowState(), ovra::WIDGET_SHOWN);

    // Duration 0: hidden again in its first fully shown frame.
    const ovra::core::ref_ptr<ovra::CXmlFile> brief(
        new ovra::CXmlFile(R"(<Dialog duration="0" fade_time="0"/>)", true));
    dialog->Setup(brief->SelectNode("Dialog"));
    dialog->Show();
    run(0.02f);
    EXPECT_FALSE(dialog->IsVisible());
}

} // namespace
