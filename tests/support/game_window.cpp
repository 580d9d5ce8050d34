/*
 * Drives the game's window from outside through the xdotool command, each call a shell pipe run on
 * the window's display and cookie, and reads the window's pixels through read_x_screen_area. Find
 * polls the runtime folder's "display" file and the window's geometry until both are there, and
 * only then keeps the window's place and size. Every later point is made screen-absolute by adding
 * that place. Pointer and key calls hold buttons and keys down with sleeps inside one xdotool
 * command, so the timing is kept on the display's side. Each call fails as a whole, giving false
 * or nothing, when xdotool cannot run or exits other than 0.
 */
#include "game_window.h"

#include "game_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;

// Long enough for a few frames of a sanitized build drawing in software.
const char* const hold = "sleep 0.4";

// The value of NAME=value in the output of xdotool's "--shell" form; -1 when it is missing.
int shell_value(const std::string& output, const std::string& name)
{
    // Only a line starting with NAME= counts, so "X" does not match a line of another name; for
    // the line WIDTH=1024, stoi reads 1024.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + "=", 0) == 0)
            return std::stoi(line.substr(name.size() + 1));
    return -1;
}

// Each quote inside the text is closed, escaped and reopened for the shell: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

GameWindow::GameWindow(std::string display, std::string cookie)
    : _display(std::move(display)), _cookie(std::move(cookie))
{
}

std::optional<GameWindow> GameWindow::Find(const GameProgram& game, std::chrono::seconds limit)
{
    const auto deadline = clock_type::now() + limit;
    // Polls every 100 ms until the deadline, because the script may not have written the file or
    // mapped the window yet.
    while (clock_type::now() < deadline) {
        std::istringstream names(game.ReadFile(game.Runtime() / "display"));
        std::string display, cookie;
        // When no display name can be read from the file yet, the loop waits and tries again.
        if (names >> display) {
            names >> cookie;
            GameWindow window(display, cookie);
            const std::optional<std::string> geometry =
                window.Xdotool("search --onlyvisible --name 'Tessaron' getwindowgeometry --shell");
            // The search fails until a visible window of that name exists, and a missing or zero
            // WIDTH means it has no size yet; either way the loop goes on.
            if (geometry && shell_value(*geometry, "WIDTH") > 0) {
                window._left = shell_value(*geometry, "X");
                window._top = shell_value(*geometry, "Y");
                window._width = shell_value(*geometry, "WIDTH");
                window._height = shell_value(*geometry, "HEIGHT");
                return window;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

std::optional<x_screen_area> GameWindow::Screen() const
{
    return read_x_screen_area(_display, _cookie, _left, _top, _width, _height);
}

std::optional<x_screen_area>
GameWindow::WaitFor(const std::function<bool(const x_screen_area&)>& shown,
                    std::chrono::seconds limit) const
{
    const auto deadline = clock_type::now() + limit;
    std::optional<x_screen_area> screen;
    while (clock_type::now() < deadline) {
        // An unreadable screen ends the wait at once as nothing. At the deadline the last screen
        // is returned even though shown never held for it, so callers must check it again. A zero
        // limit returns nothing without reading.
        screen = Screen();
        if (!screen || shown(*screen))
            return screen;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return screen;
}

bool GameWindow::Click(const ovra::core::ipoint& at) const
{
    // The first sleep lets the game draw frames with the pointer resting on the point before the
    // button goes down.
    return MoveTo(at) && Xdotool(std::string(hold) + " mousedown 1 " + hold + " mouseup 1");
}

bool GameWindow::ClickHere() const
{
    return Xdotool(std::string("mousedown 1 ") + hold + " mouseup 1").has_value();
}

bool GameWindow::MoveTo(const ovra::core::ipoint& at) const
{
    // Moved by relative steps, as a mouse moves it. The X server may speed a step up, so the
    // pointer is checked and moved on until it is there.
    for (int step = 0; step < 4; ++step) {
        const std::optional<std::string> location = Xdotool("getmouselocation --shell");
        if (!location)
            return false;
        // The distance still to go, in screen points: for a window at (100, 50), the point (10,
        // 20) and the pointer at (90, 60), the step is (20, 10).
        const int dx = _left + at.x - shell_value(*location, "X");
        const int dy = _top + at.y - shell_value(*location, "Y");
        if (dx == 0 && dy == 0)
            return true;
        std::ostringstream arguments;
        // The "--" keeps a negative distance from being read as an option.
        arguments << "mousemove_relative --sync -- " << dx << ' ' << dy;
        if (!Xdotool(arguments.str()))
            return false;
    }
    // Four steps without reaching the point count as a failure.
    return false;
}

bool GameWindow::JumpTo(const ovra::core::ipoint& at) const
{
    std::ostringstream arguments;
    arguments << "mousemove --sync " << _left + at.x << ' ' << _top + at.y;
    return Xdotool(arguments.str()).has_value();
}

bool GameWindow::Type(const std::string& text) const
{
    // One character every 200 ms, quoted so that spaces and shell characters reach xdotool as one
    // argument.
    return Xdotool("type --delay 200 " + quoted(text)).has_value();
}

bool GameWindow::Press(const std::string& key) const
{
    return Xdotool("keydown " + key + " " + hold + " keyup " + key).has_value();
}

std::optional<std::string> GameWindow::Xdotool(const std::string& arguments) const
{
    // Display and cookie are set only in the command's own environment, so the test process's
    // display is untouched. timeout ends a hung xdotool after 30 s, and its error output is
    // dropped so that only its standard output is read.
    const std::string command = "DISPLAY=" + quoted(_display) + " XAUTHORITY=" + quoted(_cookie) +
                                " timeout 30 xdotool " + arguments + " 2>/dev/null";
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 256> buffer{};
    // fgets reads at most 255 characters at a time; the pieces are joined back into the whole
    // output.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    // A signal or a nonzero exit, including timeout's 124, gives nothing and the output is
    // dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}
