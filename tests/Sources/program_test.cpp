#include "game_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The program runs until its window is closed; a second start meanwhile raises the first
// window and ends at once without a window, a log or a save folder of its own.
TEST(GameProgram, RunsUntilClosedAndASecondStartEndsAtOnce)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    GameProgram game;
    const int code = game.RunScript(R"(
        "$GAME" 12 & first=$!
        for i in $(seq 1 600); do
            grep -q "Running Tessaron 2" "$DATA_HOME/Quor/Tessaron2/log.html" 2>/dev/null && break
            sleep 0.1
        done
        mkdir -p "$RUNTIME/second"
        XDG_DATA_HOME="$RUNTIME/second" "$GAME"
        echo $? > "$RUNTIME/second.code"
        sleep 2
        kill -TERM $first
        wait $first
    )");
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
    EXPECT_NE(log.find("Exiting Tessaron 2..."), std::string::npos);
    EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config mus_vol=\"50\""),
              std::string::npos);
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
