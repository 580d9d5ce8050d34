#include "game/game_screens.h"
#include "game_program.h"
#include "game_script_steps.h"
#include "x_connection.h"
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

#include <X11/Xlib.h>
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

// How often a part occurs in a text.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// How many message boxes a headless run showed, as its error stream tells them.
int MessageBoxes(const std::string& errors) { return Occurrences(errors, "Message box ["); }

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
    EXPECT_EQ(Occurrences(log, "Engine initialized in"), 1);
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
        EXPECT_NE(errors.find("Message box [Crush]: The lock file\n" +
                              game.SavePath("tessaron2.lock") + "\n" + c.reason),
                  std::string::npos)
            << errors;
        EXPECT_FALSE(fs::exists(game.SavePath("log.html")));
        EXPECT_FALSE(fs::exists(game.SavePath("profiles.xml")));
        if (fs::exists(game.Runtime() / "target")) {
            EXPECT_EQ(game.ReadFile(game.Runtime() / "target"), "kept\n");
        }
    }
}

// A lock file removed or replaced under a running copy is taken back at once: a second start
// then finds the folder held, brings the first window forward and ends, and the first copy plays
// on and ends with its exit save.
TEST(GameProgram, ALockFileTakenAwayIsTakenBackBeforeASecondStart)
{
    GameProgram game;
    const int code = game.RunScript(R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" & first=$!
        for i in $(seq 1 1200); do
            grep -q "Menu scene entered" "$SAVE/log.html" 2>/dev/null && break
            sleep 0.1
        done
        window=$(xdotool search --name "^Tessaron 2$" | head -n 1)
        for take in 'rm "$SAVE/tessaron2.lock"' \
                    'touch "$SAVE/new"; mv "$SAVE/new" "$SAVE/tessaron2.lock"'; do
            eval "$take"
            # Taken back: the first copy names its window in the file under the name again.
            for i in $(seq 1 600); do
                [ -s "$SAVE/tessaron2.lock" ] && break
                sleep 0.1
            done
            xdotool windowunmap --sync "$window"
            OVRA_HEADLESS=1 timeout 120 "$GAME" 2>> "$RUNTIME/errors"
            echo $? >> "$RUNTIME/second.code"
            xdotool search --onlyvisible --name "^Tessaron 2$" | wc -l >> "$RUNTIME/second.shown"
        done
        kill -TERM $first
        wait $first
        echo $? > "$RUNTIME/first.code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.shown"), "1\n1\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "errors"), "");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    const std::string log = game.LogText();
    EXPECT_EQ(Occurrences(log, "Engine initialized in"), 1);
    EXPECT_NE(log.find("Exiting Tessaron 2..."), std::string::npos);
    EXPECT_EQ(log.find("saves nothing more"), std::string::npos);
}

// A message box shown while the game holds its save folder (here the report that the game's
// data file is missing, or no regular file) neither keeps the folder after the game is gone nor
// outlives it: SIGTERM closes the box and ends the game, a start meanwhile says that the game
// runs already, and after the game is killed outright the next start takes the folder.
TEST(GameProgram, AMessageBoxNeitherHoldsTheFolderNorOutlivesTheGame)
{
    GameProgram game;
    const int code = game.RunScript(R"sh(
        # A copy of the program with no data beside it.
        COPY="$RUNTIME/tessaron2"
        cp "$GAME" "$COPY"
        # The box names itself in UTF-8 only, which xdotool does not read.
        boxes() { xwininfo -root -tree | grep -c '"Crush"'; }
        await_box() {
            for i in $(seq 1 1200); do
                [ "$(boxes)" != 0 ] && return
                sleep 0.1
            done
        }
        export OVRA_HEADLESS=0
        "$COPY" 2> "$RUNTIME/first.errors" & first=$!
        await_box
        OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/held.errors"
        echo $? > "$RUNTIME/held.code"
        kill -TERM $first
        wait $first
        echo $? > "$RUNTIME/first.code"
        for i in $(seq 1 600); do
            [ "$(boxes)" = 0 ] && break
            sleep 0.1
        done
        boxes > "$RUNTIME/boxes.after.term"

        mkfifo "$RUNTIME/resources.pak"
        "$COPY" & first=$!
        await_box
        kill -KILL $first
        wait $first
        OVRA_HEADLESS=1 timeout 120 "$COPY" 2> "$RUNTIME/after.kill"
        echo $? > "$RUNTIME/after.kill.code"
        rm "$COPY"
    )sh");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "held.code"), "0\n");
    const std::string held = game.ReadFile(game.Runtime() / "held.errors");
    EXPECT_NE(held.find("Message box [Tessaron 2]: The game is running already on your "
                        "players' folder\n" +
                        game.SavePath("") + "\nso it does not start a second time."),
              std::string::npos)
        << held;
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "1\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "boxes.after.term"), "0\n");
    const std::string first = game.ReadFile(game.Runtime() / "first.errors");
    EXPECT_NE(first.find("The game's data file is missing. It was looked for as\n" +
                         game.Runtime().path() + "/resources.pak\n"),
              std::string::npos)
        << first;
    // The start after the kill took the folder, and the pipe in the data file's place ended it
    // at once rather than keeping it waiting.
    EXPECT_EQ(game.ReadFile(game.Runtime() / "after.kill.code"), "1\n");
    const std::string after_kill = game.ReadFile(game.Runtime() / "after.kill");
    EXPECT_NE(after_kill.find("Message box [Crush]: File system: pak file resources.pak is not a "
                              "regular file."),
              std::string::npos)
        << after_kill;
}

// A save folder on a read-only file system is played, as any folder the game cannot write: no
// report ends the start, and the game runs until it is asked to end.
TEST(GameProgram, AReadOnlySaveFolderIsPlayedUnsaved)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        mkdir -p "$SAVE"
        : > "$SAVE/profiles.xml"
        read_only() {
            mount_read_only
            "$GAME" 2> "$RUNTIME/errors" & game=$!
            await_window > /dev/null
            kill -0 $game && echo running > "$RUNTIME/state"
            end_game $game /dev/null
        }
        in_own_mounts read_only
    )");
    if (code == 253)
        GTEST_SKIP() << "this system lets the test mount nothing read-only";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "state"), "running\n");
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    EXPECT_EQ(errors.find("Message box"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(game.SavePath("tessaron2.lock")));
}

// Losing the display ends the game as a close request does, with its exit save and code 0, and
// without a wait on the dead connection: the game's X client killed (the connection closed
// under it), the X server itself killed, or the game's window destroyed by another client (this
// test). Each wait is bounded well below the program's time-out.
TEST(GameProgram, LosingTheDisplayEndsTheGameWithItsExitSave)
{
    enum ELoss { CLIENT_KILLED, SERVER_KILLED, WINDOW_DESTROYED };
    for (const ELoss loss : {CLIENT_KILLED, SERVER_KILLED, WINDOW_DESTROYED}) {
        const bool killed = loss != WINDOW_DESTROYED;
        SCOPED_TRACE(loss == CLIENT_KILLED   ? "client killed"
                     : loss == SERVER_KILLED ? "server killed"
                                             : "window destroyed");
        GameProgram game;
        std::future<int> run = std::async(std::launch::async, [&game, loss, killed] {
            return game.RunScript(std::string(R"(
                "$GAME" & game=$!
                for i in $(seq 1 1200); do
                    grep -q "Menu scene entered" "$DATA_HOME/Quor/Tessaron2/log.html" \
                        2>/dev/null && break
                    sleep 0.1
                done
                window=$(xdotool search --name "^Tessaron 2$" | head -n 1)
                )") + (loss == CLIENT_KILLED ? R"(xkill -id "$window" > /dev/null)"
                       : loss == SERVER_KILLED ? R"(pkill -KILL -f "^Xvfb $DISPLAY ")"
                                               : R"(
                echo "$DISPLAY $XAUTHORITY $window" > "$RUNTIME/target.new"
                mv "$RUNTIME/target.new" "$RUNTIME/target"
                for i in $(seq 1 600); do
                    [ -e "$RUNTIME/destroyed" ] && break
                    sleep 0.1
                done)") + R"(
                timeout 60 tail --pid=$game -f /dev/null || kill -KILL $game
                wait $game
                echo $? > "$RUNTIME/code"
            )");
        });
        if (!killed) {
            while (run.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout &&
                   !fs::exists(game.Runtime() / "target")) {
            }
            std::istringstream target(game.ReadFile(game.Runtime() / "target"));
            std::string display, cookie;
            unsigned long window = 0;
            if (target >> display >> cookie >> window) {
                const x_connection connection = open_x_display(display, cookie);
                ASSERT_TRUE(connection);
                XDestroyWindow(connection.get(), window);
                XSync(connection.get(), False);
            }
            std::ofstream(game.Runtime() / "destroyed");
        }
        // The display's wrapper ends with an error of its own once its server is gone; the
        // game's own code is the one that counts.
        const int script = run.get();
        if (loss != SERVER_KILLED) {
            EXPECT_EQ(script, 0);
        }
        EXPECT_EQ(game.ReadFile(game.Runtime() / "code"), "0\n");
        EXPECT_NE(game.LogText().find("Exiting Tessaron 2..."), std::string::npos);
        EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config "), std::string::npos);
    }
}

} // namespace
