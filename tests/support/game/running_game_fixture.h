#pragma once

#include "game.h"
#include "game_engine_fixture.h"

#include "fake_input.h"
#include "stepped_loop.h"

#include <imaging/decode.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovra {
class AWidgetContainer;
}
class CSplashScene;

// The whole game over its own data, started through every start-up step and then run a frame
// at a time as the loop runs it: a stepped clock, a scripted mouse and keyboard, and the frames
// in which a dialog opens or closes drawn (dialogs move as they are drawn). Tests change the
// data they need before StartGame.
class RunningGameTest : public GameEngineFixture {
protected:
    static constexpr float kFrame = 0.05f;

    // `before_steps` runs once the engine stands, before the game's first step (to put a test's
    // own part in a cell).
    void StartGame(const std::function<void()>& before_steps = {});
    // The game started as the program starts it: the build's settings read, then the splash
    // screens and the loading screen that runs the start-up steps, a frame at a time, up to the
    // scene after them. `watch` sees the splash scene after each of its frames.
    void StartGameThroughSplash(const std::function<void(const CSplashScene&)>& watch);
    // Widgets the test kept are to be released before this runs.
    void TearDown() override;

    // One frame: input, update, drawing; false once the game asked to end.
    bool Frame();
    void Frames(int count);
    // Frames until done, at most max_frames; whether it came.
    bool RunUntil(const std::function<bool()>& done, int max_frames = 2000);
    // A press and a release at the point, each in a frame of its own.
    void ClickAt(int x, int y);
    // A click in the middle of the container's control.
    void ClickControl(const ovra::AWidgetContainer& container, const std::string& id);
    // A key held for one frame (scan code).
    void PressKey(int key);
    // The characters typed one a frame (8 Backspace, 13 Enter).
    void Type(const std::string& text);
    // RGB of a pixel of the frame drawn now.
    uint32_t Drawn(int x, int y);
    // The same for `height` pixels down from (x, y), in one drawing.
    std::vector<uint32_t> DrawnColumn(int x, int y, int height);
    // The whole screen of the frame drawn now, opaque bgra8, top row first.
    imaging::Image DrawnScreen();
    // The errors and warnings logged so far.
    static int Complaints();

    std::optional<SteppedLoop> loop;
    std::optional<CGame> game;
    std::optional<ovra::test::FakeInput> input;
    bool game_over = false; // the game's update answered false
    // The errors and warnings each start-up step logged.
    std::vector<int> step_complaints;

private:
    bool IsDialogMoving() const;
    void Draw();

    int _time_ms = 0;
};
