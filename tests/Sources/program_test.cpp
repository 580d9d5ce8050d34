#include "game_program.h"
#include "game_screens.h"
#include "x_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The splash logo in the middle of the screen, as the player sees it.
bool shows_logo(const x_screen_area& centre)
{
    return shows_logo(centre, centre.width / 2, centre.height / 2);
}

// Watches the screen of the running game, whose script names its display in "display" (the
// name and the cookie file), until the logo shows or the run ends; then lets the script go on.
std::optional<x_screen_area> watch_for_logo(const GameProgram& game, std::future<int>& run)
{
    std::optional<x_screen_area> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline &&
           run.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout) {
        std::istringstream names(game.ReadFile(game.Runtime() / "display"));
        std::string display, cookie;
        if (!(names >> display))
            continue;
        names >> cookie;
        seen = read_x_screen_centre(display, cookie, 301, 41);
        if (seen && shows_logo(*seen))
            break;
    }
    std::ofstream(game.Runtime() / "screen.seen");
    return seen;
}

// The program runs until its window is closed, from the splash into the main menu; a second
// start meanwhile raises the first window and ends at once without a window, a log or a save
// folder of its own.
TEST(GameProgram, RunsUntilClosedAndASecondStartEndsAtOnce)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    GameProgram game;
    std::future<int> run = std::async(std::launch::async, [&game] {
        return game.RunScript(R"(
        "$GAME" 12 & first=$!
        echo "$DISPLAY $XAUTHORITY" > "$RUNTIME/display.new"
        mv "$RUNTIME/display.new" "$RUNTIME/display"
        for i in $(seq 1 600); do
            grep -q "Running Tessaron 2" "$DATA_HOME/Quor/Tessaron2/log.html" 2>/dev/null && break
            sleep 0.1
        done
        for i in $(seq 1 600); do
            [ -e "$RUNTIME/screen.seen" ] && break
            sleep 0.1
        done
        mkdir -p "$RUNTIME/second"
        # Bounded: a second start that finds no first one would otherwise play for ever.
        XDG_DATA_HOME="$RUNTIME/second" timeout 120 "$GAME"
        echo $? > "$RUNTIME/second.code"
        # After the splash and its start-up steps the main menu comes.
        for i in $(seq 1 600); do
            grep -q "Menu scene entered" "$DATA_HOME/Quor/Tessaron2/log.html" 2>/dev/null && break
            sleep 0.1
        done
        sleep 1
        kill -TERM $first
        wait $first
    )");
    });
    const std::optional<x_screen_area> screen = watch_for_logo(game, run);
    const int code = run.get();
    ASSERT_TRUE(screen) << "the game's display could not be read";
    EXPECT_TRUE(shows_logo(*screen)) << std::hex << screen->At(150, 20);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n");
    EXPECT_TRUE(fs::is_empty(game.Runtime() / "second"));

    const std::string log = game.LogText();
    EXPECT_NE(log.find("Engine initialized in"), std::string::npos);
    EXPECT_NE(log.find("Running Tessaron 2..."), std::string::npos);
    EXPECT_NE(log.find("Game initialized in"), std::string::npos);
    // The splash scene ran every start-up step once, in order.
    size_t at = 0;
    for (int step = 0; step < 21; ++step) {
        const std::string line = "Init step " + std::to_string(step) + " ";
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << step;
        EXPECT_EQ(log.find(line, found + 1), std::string::npos) << step;
        at = found;
    }
    // Then the main menu, entered as after the splash.
    EXPECT_NE(log.find("Menu scene entered (entry 1)", at), std::string::npos);
    EXPECT_NE(log.find("Exiting Tessaron 2..."), std::string::npos);
    // The loading screen's bar has its kind.
    EXPECT_EQ(log.find("kind has no discrete"), std::string::npos);
    EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config mus_vol=\"50\""),
              std::string::npos);
    // A first start leaves the players' file, empty.
    ASSERT_TRUE(fs::exists(game.SavePath("profiles.xml")));
    EXPECT_EQ(fs::file_size(game.SavePath("profiles.xml")), 0u);
}

// With a video driver that does not exist the window cannot be made: the engine's report shows
// its one message box, and the program ends with 1 without a second one.
TEST(GameProgram, AFatalStartReportEndsWithOneAndOneMessage)
{
    GameProgram game;
    const int code = game.RunScript(R"(
        SDL_VIDEODRIVER=no_such_driver OVRA_HEADLESS=1 "$GAME" 2> "$RUNTIME/errors"
    )");
    EXPECT_EQ(code, 1);
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    const size_t first = errors.find("Message box [");
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("Message box [", first + 1), std::string::npos) << errors;
    EXPECT_NE(game.LogText().find("register window class"), std::string::npos);
}

} // namespace
