/*
 * Runs the whole game inside a test. StartGame brings up the engine from the game's description,
 * registers the game controls, makes the loop and the game, and runs each start-up step while
 * counting the errors and warnings it logs. StartGameThroughSplash instead lets the game start
 * itself and steps frames while the splash scene is current. Frame moves the stepped clock by
 * kFrame, runs input and update, draws only while a dialog of the scene is showing or hiding, and
 * then ends the input frame. Drawn, DrawnColumn and DrawnScreen render a fresh frame and read its
 * pixels back.
 */
#include "game/running_game_fixture.h"

#include "Scenes/Splash/splash_scene.h"
#include "depot_providers.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "gui/widget/scene.h"
#include "kernel/log.h"
#include "kernel/graphics/impl/dx9_graphics.h"

#include <gtest/gtest.h>

void RunningGameTest::StartGame(const std::function<void()>& before_steps)
{
    StartEngine(MakeGameEngineDesc());
    // The hook runs after the engine exists but before the controls are registered and the game is
    // made, so whatever it puts in a cell is there for the steps.
    if (before_steps)
        before_steps();
    RegisterGameControls(*ovra::engine::controls.get());
    loop.emplace();
    game.emplace();
    for (int step = 0; step < game->GetStepCount(); ++step) {
        // Counts are taken before and after each step, so each entry holds only that step's errors
        // plus warnings; a clean step records 0.
        const int before = Complaints();
        game->InitStep(step);
        step_complaints.push_back(Complaints() - before);
    }
    // Input is made only after every step has run, whereas on the splash path it exists before
    // Start.
    input.emplace();
}

void RunningGameTest::StartGameThroughSplash(const std::function<void(const CSplashScene&)>& watch)
{
    StartEngine(MakeGameEngineDesc());
    RegisterGameControls(*ovra::engine::controls.get());
    loop.emplace();
    game.emplace();
    input.emplace();
    game->Start();
    constexpr int max_frames = 2000;
    // Watch runs before each frame while the splash scene is current. The method returns once
    // another scene is current, and records a failure if the splash is still current after 2000
    // frames.
    for (int frame = 0; frame < max_frames; ++frame) {
        const auto* splash = dynamic_cast<const CSplashScene*>(game->GetCurScene());
        if (!splash)
            return;
        watch(*splash);
        Frame();
    }
    ADD_FAILURE() << "the splash scene did not finish in " << max_frames << " frames";
}

int RunningGameTest::Complaints()
{
    constexpr int error = 1;
    constexpr int warning = 2;
    return ovra::kernel::log->GetCount(error) + ovra::kernel::log->GetCount(warning);
}

void RunningGameTest::TearDown()
{
    // Stop is called only when the game was made, and the game goes before the input and the loop.
    if (game)
        game->Stop();
    game.reset();
    input.reset();
    loop.reset();
    DestroyUserProfiles();
    GameEngineFixture::TearDown();
}

bool RunningGameTest::Frame()
{
    // A kFrame of 0.05 s adds 50 ms per frame, truncated rather than rounded.
    _time_ms += static_cast<int>(kFrame * 1000.0f);
    loop->SetTime(_time_ms);
    loop->SetDeltaTime(kFrame);
    loop->NextFrame();
    game->ProcessInput(kFrame);
    const bool running = game->Update(kFrame);
    // Once an update returns false, game_over stays true.
    game_over = game_over || !running;
    // Only frames in which a child of the scene is showing or hiding are rendered; other frames
    // skip drawing.
    if (IsDialogMoving())
        Draw();
    input->NextFrame();
    return running;
}

void RunningGameTest::Frames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        Frame();
}

bool RunningGameTest::RunUntil(const std::function<bool()>& done, int max_frames)
{
    // Done is checked before each frame and once more after the last, so with max_frames 0 the
    // method just reports done().
    for (int frame = 0; frame < max_frames; ++frame) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

void RunningGameTest::ClickAt(int x, int y)
{
    input->MoveTo(x, y);
    input->SetButton(0, true);
    Frame();
    input->SetButton(0, false);
    Frame();
}

void RunningGameTest::ClickControl(const ovra::AWidgetContainer& container, const std::string& id)
{
    const ovra::core::rect bounds = container.GetChild(id)->GetBounds();
    // The centre of the bounds, truncated to whole pixels: left 10 and right 15 give x 12.
    ClickAt(static_cast<int>((bounds.left + bounds.right) / 2),
            static_cast<int>((bounds.top + bounds.bottom) / 2));
}

void RunningGameTest::PressKey(int key)
{
    input->SetKey(key, true);
    Frame();
    input->SetKey(key, false);
    Frame();
}

void RunningGameTest::Type(const std::string& text)
{
    // Each byte is pushed as its own character, so multi-byte UTF-8 arrives as separate codes, one
    // frame each.
    for (const char c : text) {
        input->keyboard.chars.push_back(static_cast<unsigned char>(c));
        Frame();
    }
}

bool RunningGameTest::IsDialogMoving() const
{
    const ovra::AScene* scene = game->GetCurScene();
    if (!scene)
        return false;
    // True if any child of the current scene is showing or hiding. With no scene there is nothing
    // to draw.
    for (const auto& child : scene->GetChildren())
        if (child->IsShowing() || child->IsHiding())
            return true;
    return false;
}

void RunningGameTest::Draw()
{
    auto* device =
        dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
    device->BeginScene(nullptr);
    device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
    game->Render();
    device->EndScene();
}

uint32_t RunningGameTest::Drawn(int x, int y) { return DrawnColumn(x, y, 1).front(); }

std::vector<uint32_t> RunningGameTest::DrawnColumn(int x, int y, int height)
{
    auto* device =
        dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
    device->BeginScene(nullptr);
    device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
    game->Render();
    // Pixels are read after rendering and before EndScene, as BGRA bytes for one column of height
    // pixels.
    const std::vector<uint8_t> bgra = device->ReadPixels(x, y, 1, height);
    device->EndScene();
    std::vector<uint32_t> rgb;
    // Each group of four bytes, B, G, R, A, becomes 0xRRGGBB: bytes 10 20 30 FF give 0x302010. The
    // i + 3 bound drops any incomplete trailing group.
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4)
        rgb.push_back(static_cast<uint32_t>(bgra[i + 2]) << 16 |
                      static_cast<uint32_t>(bgra[i + 1]) << 8 | bgra[i]);
    return rgb;
}

imaging::Image RunningGameTest::DrawnScreen()
{
    auto* device =
        dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
    imaging::Image screen;
    screen.width = static_cast<uint32_t>(device->GetWidth());
    screen.height = static_cast<uint32_t>(device->GetHeight());
    device->BeginScene(nullptr);
    device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
    game->Render();
    screen.pixels = device->ReadPixels(0, 0, device->GetWidth(), device->GetHeight());
    device->EndScene();
    // Every fourth byte is alpha and is set to FF, so the image is opaque whatever the device left
    // there.
    for (std::size_t alpha = 3; alpha < screen.pixels.size(); alpha += 4)
        screen.pixels[alpha] = 0xFF;
    return screen;
}
