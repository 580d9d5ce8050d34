#include "game/started_game_fixture.h"

#include "game/dialog_click.h"

#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/values.h"
#include "kernel/log.h"
#include "gui/widget/gui_dialog.h"
#include "gui/widget/scene.h"
#include "kernel/graphics/impl/dx9_graphics.h"

void StartedGameTest::StartGame(int last_step)
{
    StartEngine(MakeGameEngineDesc());
    RegisterGameControls(*ovra::engine::controls.get());
    game.emplace();
    game->Start();
    for (int step = 0; step <= last_step; ++step)
        game->InitStep(step);
}

void StartedGameTest::TearDown()
{
    if (game)
        game->Stop();
    game.reset();
    DestroyUserProfiles();
    GameEngineFixture::TearDown();
}

void SteppedGameTest::StartWholeGame(const std::function<void()>& before_steps)
{
    StartEngine(MakeGameEngineDesc());
    if (before_steps)
        before_steps();
    RegisterGameControls(*ovra::engine::controls.get());
    ovra::engine::values->CreateValue("use_cheats", 1);
    loop.emplace();
    game.emplace();
    for (int step = 0; step < game->GetStepCount(); ++step) {
        const int before = Complaints();
        game->InitStep(step);
        step_complaints.push_back(Complaints() - before);
    }
    input.emplace();
}

int SteppedGameTest::Complaints()
{
    constexpr int error = 1;
    constexpr int warning = 2;
    return ovra::kernel::log->GetCount(error) + ovra::kernel::log->GetCount(warning);
}

void SteppedGameTest::TearDown()
{
    if (game)
        game->Stop();
    game.reset();
    input.reset();
    loop.reset();
    StartedGameTest::TearDown();
}

void SteppedGameTest::Frame()
{
    _time_ms += static_cast<int>(frame_seconds * 1000.0f);
    loop->SetTime(_time_ms);
    loop->SetDeltaTime(frame_seconds);
    loop->NextFrame();
    game->ProcessInput(frame_seconds);
    game->Update(frame_seconds);
    if (IsSceneMoving())
        DrawnRgb(0, 0);
    input->NextFrame();
}

void SteppedGameTest::Frames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        Frame();
}

bool SteppedGameTest::RunUntil(const std::function<bool()>& done, int max_frames)
{
    for (int frame = 0; frame < max_frames; ++frame) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

void SteppedGameTest::PressKey(int key)
{
    input->SetKey(key, true);
    Frame();
    input->SetKey(key, false);
    Frame();
}

void SteppedGameTest::Click(ovra::CGuiDialog& dialog, const std::string& id)
{
    ClickDialogControl(dialog, id);
}

uint32_t SteppedGameTest::DrawnRgb(int x, int y)
{
    auto* device =
        dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
    device->BeginScene(nullptr);
    device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
    game->Render();
    const std::vector<uint8_t> bgra = device->ReadPixels(x, y, 1, 1);
    device->EndScene();
    return static_cast<uint32_t>(bgra[2]) << 16 | static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
}

bool SteppedGameTest::IsSceneMoving() const
{
    const ovra::AScene* scene = game->GetCurScene();
    if (!scene)
        return false;
    for (const auto& child : scene->GetChildren())
        if (dynamic_cast<const ovra::CGuiDialog*>(child.get()) &&
            (child->IsShowing() || child->IsHiding()))
            return true;
    return false;
}
