#pragma once

#include "x_screen.h"

#include "core/geometry.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class GameProgram;

// The game's window on its own X display, seen and worked as its player does: the pixels the X
// server shows, and real pointer and key events made through the XTEST extension (xdotool).
// Points are those of the window, which shows the logical screen 1:1.
class GameWindow {
public:
    // The window of the game that a running script announced by writing "$DISPLAY $XAUTHORITY"
    // to the file "display" of the program's runtime folder; nothing when the display or the
    // window does not come within the limit.
    static std::optional<GameWindow> Find(const GameProgram& game, std::chrono::seconds limit);

    // Nothing once the display is gone.
    std::optional<x_screen_area> Screen() const;
    // Reads the screen until `shown` holds for it, the display is gone or the limit passes;
    // the last screen read.
    std::optional<x_screen_area> WaitFor(const std::function<bool(const x_screen_area&)>& shown,
                                         std::chrono::seconds limit) const;

    // Each false when xdotool failed. Buttons and keys stay down for a few frames, so that the
    // game, which reads them once a frame, sees them however slowly it draws.
    bool Click(const ovra::core::ipoint& at) const;
    // A click where the pointer is, pressed at once (Click rests on the point first).
    bool ClickHere() const;
    bool MoveTo(const ovra::core::ipoint& at) const;
    // The pointer put there at once, as a remote desktop or a script puts it: X warps it, and no
    // device reports a motion.
    bool JumpTo(const ovra::core::ipoint& at) const;
    bool Type(const std::string& text) const;
    // A key by its X name ("Escape", "Return").
    bool Press(const std::string& key) const;

    const std::string& Display() const { return _display; }
    // The display's cookie file.
    const std::string& Cookie() const { return _cookie; }

private:
    GameWindow(std::string display, std::string cookie);
    // xdotool with the arguments on the game's display; its output, or nothing when it failed.
    std::optional<std::string> Xdotool(const std::string& arguments) const;

    std::string _display;
    std::string _cookie;
    int _left = 0;
    int _top = 0;
    int _width = 0;
    int _height = 0;
};
