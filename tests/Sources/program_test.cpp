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
#include <vector>

#include <unistd.h>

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

// How many message boxes a headless run showed, as its error stream tells them.
int MessageBoxes(const std::string& errors)
{
    int boxes = 0;
    for (size_t at = errors.find("Message box ["); at != std::string::npos;
         at = errors.find("Message box [", at + 1))
        ++boxes;
    return boxes;
}

// The program runs until its window is closed, from the splash into the main menu. Two second
// starts on the same save folder meanwhile, one with a runtime folder of its own and one with
// none, each bring the first window back to the front and end at once, without a window of
// their own and leaving the log as the first copy writes it.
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
        window=$(xdotool search --name "^Tessaron 2$" | head -n 1)
        # Bounded: a second start that finds no first one would otherwise play for ever.
        for runtime in "XDG_RUNTIME_DIR=$RUNTIME/second" "-u XDG_RUNTIME_DIR"; do
            xdotool windowunmap --sync "$window"
            env $runtime timeout 120 "$GAME"
            echo $? >> "$RUNTIME/second.code"
            xdotool search --onlyvisible --name "^Tessaron 2$" | wc -l >> "$RUNTIME/second.shown"
        done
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
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.shown"), "1\n1\n");
    EXPECT_TRUE(fs::is_empty(game.Runtime() / "second"));

    const std::string log = game.LogText();
    const size_t engine_started = log.find("Engine initialized in");
    EXPECT_NE(engine_started, std::string::npos);
    EXPECT_EQ(log.find("Engine initialized in", engine_started + 1), std::string::npos);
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
    EXPECT_EQ(MessageBoxes(errors), 1) << errors;
    EXPECT_NE(game.LogText().find("register window class"), std::string::npos);
}

// A save folder that cannot be made ends the start before there is a window: one message box
// names the folder and why, and the program ends with 1.
TEST(GameProgram, ASaveFolderThatCannotBeMadeIsToldInAMessageBox)
{
    GameProgram game;
    const int code = game.RunScript(R"(
        echo "a file where the folder goes" > "$DATA_HOME/Quor"
        OVRA_HEADLESS=1 "$GAME" 2> "$RUNTIME/errors"
    )");
    EXPECT_EQ(code, 1);
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    EXPECT_EQ(MessageBoxes(errors), 1) << errors;
    const std::string folder = game.Home() / "Quor/Tessaron2";
    EXPECT_NE(errors.find("Message box [Crush]: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("The save folder '" + folder + "' cannot be made (Not a directory)"),
              std::string::npos)
        << errors;
}

// A hang-up (a closed terminal, a desktop's log-out) ends the game as SIGTERM does: with its
// exit save and code 0, not killed by the signal.
TEST(GameProgram, AHangUpEndsTheGameWithItsExitSave)
{
    GameProgram game;
    const int code = game.RunScript(R"(
        "$GAME" & game=$!
        for i in $(seq 1 1200); do
            grep -q "Menu scene entered" "$DATA_HOME/Quor/Tessaron2/log.html" 2>/dev/null && break
            sleep 0.1
        done
        kill -HUP $game
        wait $game
        echo $? > "$RUNTIME/code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "code"), "0\n");
    const std::string log = game.LogText();
    EXPECT_NE(log.find("Menu scene entered"), std::string::npos);
    EXPECT_NE(log.find("Exiting Tessaron 2..."), std::string::npos);
    EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config "), std::string::npos);
}

// A lock file that cannot be taken (a symbolic link, which is never followed, a directory, a
// pipe, a file of another user) lets no copy play on the folder: each start ends with 1 and one
// message box naming the lock file and why, before it has a window or a log, and what a link
// points at is left as it was.
TEST(GameProgram, ALockFileThatCannotBeTakenLetsNoCopyPlay)
{
    struct Case {
        const char* name;
        const char* plant; // made in the empty save folder $SAVE
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a symbolic link",
         R"(echo "kept" > "$RUNTIME/target"; ln -s "$RUNTIME/target" "$SAVE/tessaron2.lock")",
         "cannot be opened (it is a symbolic link)"},
        {"a dangling symbolic link", R"(ln -s "$RUNTIME/nothing" "$SAVE/tessaron2.lock")",
         "cannot be opened (it is a symbolic link)"},
        {"a directory", R"(mkdir "$SAVE/tessaron2.lock")", "cannot be opened (Is a directory)"},
        {"a pipe", R"(mkfifo "$SAVE/tessaron2.lock")",
         "cannot be used (it is not a regular file)"},
    };
    // The system lets its administrator open any file.
    if (geteuid() != 0)
        cases.push_back({"a file of another user",
                         R"(touch "$SAVE/tessaron2.lock"; chmod 0 "$SAVE/tessaron2.lock")",
                         "cannot be opened (Permission denied)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProgram game;
        const int code = game.RunScript(std::string(R"(
            SAVE="$DATA_HOME/Quor/Tessaron2"
            mkdir -p "$SAVE"
            )") + c.plant + R"(
            for copy in 1 2; do
                OVRA_HEADLESS=1 timeout 120 "$GAME" 2>> "$RUNTIME/errors"
                echo $? >> "$RUNTIME/codes"
            done
        )");
        EXPECT_EQ(code, 0);
        EXPECT_EQ(game.ReadFile(game.Runtime() / "codes"), "1\n1\n");
        const std::string errors = game.ReadFile(game.Runtime() / "errors");
        EXPECT_EQ(MessageBoxes(errors), 2) << errors;
        EXPECT_NE(errors.find("Message box [Crush]: The lock file '" +
                              game.SavePath("tessaron2.lock") + "' " + c.reason),
                  std::string::npos)
            << errors;
        EXPECT_FALSE(fs::exists(game.SavePath("log.html")));
        EXPECT_FALSE(fs::exists(game.SavePath("profiles.xml")));
        if (fs::exists(game.Runtime() / "target")) {
            EXPECT_EQ(game.ReadFile(game.Runtime() / "target"), "kept\n");
        }
    }
}

} // namespace
