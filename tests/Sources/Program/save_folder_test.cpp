#include "game_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// What the game does when its save folder is replaced, linked or tampered with while it runs or
// before it starts: never two copies writing the same players, never a file of the player's
// written into.

namespace {

namespace fs = std::filesystem;

// Waits for the running game's menu ("$1": its save folder), bounded.
const char* const kAwaitMenu = R"(
    await_menu() {
        for i in $(seq 1 1200); do
            grep -q "Menu scene entered" "$1/log.html" 2>/dev/null && return 0
            sleep 0.1
        done
        return 1
    }
)";

// Two save folders (two accounts' data homes) whose players' files link one file: while a copy
// plays on one, a start on the other says that another copy uses that file and ends, before it
// writes anything; the first copy plays on and saves.
TEST(SaveFolder, TwoFoldersLinkingOnePlayersFileNeverBothPlay)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kAwaitMenu) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        OTHER="$RUNTIME/other/Quor/Tessaron2"
        mkdir -p "$SAVE" "$OTHER" "$RUNTIME/synced"
        ln -s "$RUNTIME/synced/profiles.xml" "$SAVE/profiles.xml"
        ln -s "$RUNTIME/synced/profiles.xml" "$OTHER/profiles.xml"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        XDG_DATA_HOME="$RUNTIME/other" OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/errors"
        echo $? > "$RUNTIME/second.code"
        kill -TERM $first
        timeout 60 tail --pid=$first -f /dev/null || kill -KILL $first
        wait $first
        echo $? > "$RUNTIME/first.code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    EXPECT_NE(errors.find("is a link to\n" + game.Runtime().path() +
                          "/synced/profiles.xml\nwhich another copy of the game uses now"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(game.Runtime() / "other/Quor/Tessaron2/log.html"));
    EXPECT_TRUE(fs::is_symlink(game.SavePath("profiles.xml")));
    EXPECT_TRUE(fs::exists(game.Runtime() / "synced/profiles.xml"));
}

// A save killed while it wrote through a link left its temporary file beside the link's target;
// the next start clears it there, and leaves the other files of that folder alone.
TEST(SaveFolder, AKilledSaveThroughALinkLeavesNoTemporaryAfterTheNextStart)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kAwaitMenu) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        mkdir -p "$SAVE" "$RUNTIME/synced"
        : > "$RUNTIME/synced/profiles.xml"
        ln -s "$RUNTIME/synced/profiles.xml" "$SAVE/profiles.xml"
        echo "half a save" > "$RUNTIME/synced/profiles.xml.tmp4242-17"
        echo "another program's" > "$RUNTIME/synced/notes.txt.tmp4242-17"
        "$GAME" & game=$!
        await_menu "$SAVE" || exit 3
        kill -TERM $game
        timeout 60 tail --pid=$game -f /dev/null || kill -KILL $game
        wait $game
    )");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(game.Runtime() / "synced/profiles.xml.tmp4242-17"));
    EXPECT_TRUE(fs::exists(game.Runtime() / "synced/notes.txt.tmp4242-17"));
}

// The save folder moved away and a copy of it put in its place (a restore from a backup, a sync
// tool) under a running copy: a second start plays there, adds a player and ends; the first copy
// then writes nothing into that folder, and its log says why.
TEST(SaveFolder, AFolderReplacedByACopyIsNotSavedIntoByTheCopyThatClaimedIt)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kAwaitMenu) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        mv "$SAVE" "$SAVE.old"
        cp -a "$SAVE.old" "$SAVE"
        rm "$SAVE/log.html"
        "$GAME" & second=$!
        await_menu "$SAVE" || exit 4
        kill -TERM $second
        timeout 60 tail --pid=$second -f /dev/null || kill -KILL $second
        wait $second
        echo $? > "$RUNTIME/second.code"
        # What the second copy saved, marked so that any write over it shows.
        sed -i 's/<Config /<Config second_copy="1" /' "$SAVE/config.xml"
        cp "$SAVE/config.xml" "$RUNTIME/config.second"
        kill -TERM $first
        timeout 60 tail --pid=$first -f /dev/null || kill -KILL $first
        wait $first
        echo $? > "$RUNTIME/first.code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    EXPECT_EQ(game.ReadFile(game.SavePath("config.xml")),
              game.ReadFile(game.Runtime() / "config.second"));
    // The log is written by its name, so the first copy's last lines follow the second's.
    const std::string log = game.LogText();
    EXPECT_NE(log.find("was replaced while the game ran"), std::string::npos) << log;
}

// A hard link to a file of the player's put at the lock's name under the running copy: that
// file keeps its content, a second start does not play, and the running copy keeps the folder
// and saves on at its end.
TEST(SaveFolder, AHardLinkAtTheLocksNameIsNeitherWrittenNorTakenForAnotherCopy)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kAwaitMenu) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        echo "my notes" > "$SAVE/notes.txt"
        ln -f "$SAVE/notes.txt" "$SAVE/tessaron2.lock"
        sleep 1
        OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/errors"
        echo $? > "$RUNTIME/second.code"
        kill -TERM $first
        timeout 60 tail --pid=$first -f /dev/null || kill -KILL $first
        wait $first
        echo $? > "$RUNTIME/first.code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.SavePath("notes.txt")), "my notes\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "1\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    EXPECT_NE(errors.find("cannot be used (it is a hard link"), std::string::npos) << errors;
    const std::string log = game.LogText();
    EXPECT_EQ(log.find("saves nothing more"), std::string::npos);
    EXPECT_NE(log.find("is a hard link, a file with another name too"), std::string::npos);
    EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config "), std::string::npos);
}

} // namespace
