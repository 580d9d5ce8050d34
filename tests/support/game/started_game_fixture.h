#pragma once

#include "game.h"
#include "game_engine_fixture.h"

#include "fake_input.h"
#include "stepped_loop.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovra {
class CGuiDialog;
}

// The game started over its own data, as the loop starts it, through its first start-up steps.
class StartedGameTest : public GameEngineFixture {
protected:
    // The engine, the game's controls and the start-up steps 0 to last_step.
    void StartGame(int last_step);
    // Widgets the test made are to be freed before this runs.
    void TearDown() override;

    std::optional<CGame> game;
};

// The whole game started with its debug keys on, a stepped game clock and a scripted keyboard
// and mouse: the test switches to a scene and drives the game frame by frame as the loop does.
class SteppedGameTest : public StartedGameTest {
protected:
    static constexpr float frame_seconds = 0.05f;

    // Every start-up step; data the test changes is written before. `before_steps` runs once
    // the engine stands, before the game's first step (to put a test's own part in a cell).
    void StartWholeGame(const std::function<void()>& before_steps = {});
    // The errors and warnings logged so far.
    static int Complaints();
    void TearDown() override;

    // One frame of the loop: input, update and, while a dialog of the scene opens or closes
    // (transitions step as they are drawn), a drawing.
    void Frame();
    void Frames(int count);
    // False when `done` still fails after max_frames frames.
    bool RunUntil(const std::function<bool()>& done, int max_frames = 2000);
    // The key goes down for a frame, then up for a frame.
    void PressKey(int key);
    // The whole game drawn over black, as 0xRRGGBB at the point.
    uint32_t DrawnRgb(int x, int y);
    // What a completed left click on the dialog's control of the id tells the dialog.
    static void Click(ovra::CGuiDialog& dialog, const std::string& id);
    static bool Shown(const ovra::AWidget& widget)
    {
        return widget.GetShowState() == ovra::WIDGET_SHOWN;
    }

    std::optional<SteppedLoop> loop;
    std::optional<ovra::test::FakeInput> input;
    // The errors and warnings each start-up step logged.
    std::vector<int> step_complaints;

private:
    bool IsSceneMoving() const;
    int _time_ms = 0;
};
