/*
 * Builds the CityTest fixture on top of PanelSceneTest: SetUp loads the city's particle effects,
 * registers one large and one small solid sprite per colour, then creates, starts and shows the
 * CityTestScene. Frame drives that scene on a stepped clock, and MoveTo and Click script the mouse
 * through it. TearDown releases the scene before the user event depot and the base fixture, the
 * reverse of SetUp's order.
 */
#include "city_fixture.h"

#include "city_test_effects.h"

#include "Scenes/City/construction.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/graphics.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>

CityTestScene::CityTestScene() : AScene("CityTest")
{
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
}

void CityTest::SetUp()
{
    PanelSceneTest::SetUp();
    LoadEffects(kCityTestEffects);
    const struct {
        const char* name;
        uint32_t rgb;
    } colours[] = {{"red", red},         {"green", green}, {"blue", blue},
                   {"yellow", yellow},   {"magenta", magenta}, {"white", white}};
    for (const auto& colour : colours) {
        AddSolidSprite(colour.name, 60, 60, colour.rgb);
        AddSolidSprite(std::string("small_") + colour.name, 30, 30, colour.rgb);
    }
    scene = boost::make_shared<CityTestScene>();
    scene->LoadScene();
    scene->Start();
    scene->ShowNow();
}

void CityTest::TearDown()
{
    scene.reset();
    DestroyUserEventDepot();
    PanelSceneTest::TearDown();
}

void CityTest::Frame(int ms)
{
    // The clock adds up over frames: three default frames put the loop at 60 ms, and each passes
    // dt = 0.02 s.
    _time += ms;
    loop.SetTime(_time);
    const float dt = static_cast<float>(ms) / 1000.0f;
    scene->ProcessInput(dt);
    scene->IUpdatableUpdate(dt);
    // Input moves on only after the update, so this frame's button state is what ProcessInput and
    // the update see.
    input->NextFrame();
}

void CityTest::Frames(int count, int ms)
{
    for (int i = 0; i < count; ++i)
        Frame(ms);
}

void CityTest::MoveTo(int x, int y)
{
    input->MoveTo(x, y);
    Frame();
}

void CityTest::Click(int x, int y)
{
    // The press and the release fall in two separate frames, so a click takes 40 ms of game time.
    input->MoveTo(x, y);
    input->SetButton(0, true);
    Frame();
    input->SetButton(0, false);
    Frame();
}

void CityTest::Draw()
{
    DrawFrame([this] { scene->IRenderableRender(); });
}

void CityTest::WriteFile(const std::string& path, const std::string& text)
{
    const std::filesystem::path file(path);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // WriteFile returns.
    std::ofstream(file) << text;
}

void CityTest::Note(const char* event, const CConstruction& construction)
{
    heard.push_back(std::string(event) + " " + construction.GetId());
}
