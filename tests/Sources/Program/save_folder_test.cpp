#include "game_program.h"
#include "game_script_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// What the game does when its save folder is replaced, linked or tampered with while it runs or
// before it starts: never two copies writing the same players, never a file of the player's
// written into.

namespace {

namespace fs = std::filesystem;

// Two save folders (two accounts' data homes) whose players' files link one file: while a copy
// plays on one, a start on the other says that another copy uses that file and ends, before it
// writes anything; the first copy plays on and saves.
TEST(SaveFolder, TwoFoldersLinkingOnePlayersFileNeverBothPlay)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        OTHER="$RUNTIME/other/Quor/Tessaron2"
        mkdir -p "$SAVE" "$OTHER" "$RUNTIME/synced"
        ln -s "$RUNTIME/synced/profiles.xml" "$SAVE/profiles.xml"
        ln -s "$RUNTIME/synced/profiles.xml" "$OTHER/profiles.xml"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        XDG_DATA_HOME="$RUNTIME/other" OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/errors"
        echo $? > "$RUNTIME/second.code"
        end_game $first "$RUNTIME/first.code"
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
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        mkdir -p "$SAVE" "$RUNTIME/synced"
        : > "$RUNTIME/synced/profiles.xml"
        ln -s "$RUNTIME/synced/profiles.xml" "$SAVE/profiles.xml"
        echo "half a save" > "$RUNTIME/synced/profiles.xml.tmp4242-17"
        echo "another program's" > "$RUNTIME/synced/notes.txt.tmp4242-17"
        "$GAME" & game=$!
        await_menu "$SAVE" || exit 3
        end_game $game /dev/null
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
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        mv "$SAVE" "$SAVE.old"
        cp -a "$SAVE.old" "$SAVE"
        rm "$SAVE/log.html"
        "$GAME" & second=$!
        await_menu "$SAVE" || exit 4
        end_game $second "$RUNTIME/second.code"
        # What the second copy saved, marked so that any write over it shows.
        sed -i 's/<Config /<Config second_copy="1" /' "$SAVE/config.xml"
        cp "$SAVE/config.xml" "$RUNTIME/config.second"
        end_game $first "$RUNTIME/first.code"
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
// file keeps its content, and is locked in the place of the lock file it replaced, so a second
// start says that the game runs already; the running copy keeps the folder and saves on at its
// end.
TEST(SaveFolder, AHardLinkAtTheLocksNameIsLockedButNeverWritten)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" & first=$!
        await_menu "$SAVE" || exit 3
        echo "my notes" > "$SAVE/notes.txt"
        ln -f "$SAVE/notes.txt" "$SAVE/tessaron2.lock"
        sleep 1
        OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/errors"
        echo $? > "$RUNTIME/second.code"
        end_game $first "$RUNTIME/first.code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.SavePath("notes.txt")), "my notes\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    const std::string errors = game.ReadFile(game.Runtime() / "errors");
    EXPECT_NE(errors.find("The game is running already on your players' folder"),
              std::string::npos)
        << errors;
    const std::string log = game.LogText();
    EXPECT_EQ(log.find("saves nothing more"), std::string::npos);
    EXPECT_NE(log.find("is a hard link, a file with another name too"), std::string::npos);
    EXPECT_NE(game.ReadFile(game.SavePath("config.xml")).find("<Config "), std::string::npos);
}

// Only another copy's lock stops a start. A lock file left in the folder (by a copy that ended,
// a power cut that left its bytes NUL, an editor, a `cp -al` copy of the folder) lets the game
// start, play and save. One the game could have left is written with the window's id; any other
// keeps its bytes, is named once in the log, and still holds the folder: a second start says
// that the game runs already.
TEST(SaveFolder, ALockFileLeftAtTheStartLetsTheGamePlayAndSave)
{
    struct Case {
        const char* name;
        const char* plant; // made in the empty save folder $SAVE
        const char* kept;  // the file's bytes after the run where it is not the game's own
        const char* named; // how the log names it then
    };
    const Case cases[] = {
        {"empty", R"(: > "$SAVE/tessaron2.lock")", nullptr, nullptr},
        {"digits", R"(printf 123 > "$SAVE/tessaron2.lock")", nullptr, nullptr},
        {"digits and a newline", R"(printf '123\n' > "$SAVE/tessaron2.lock")", nullptr, nullptr},
        {"NUL bytes", R"(head -c 7 /dev/zero > "$SAVE/tessaron2.lock")", nullptr, nullptr},
        {"a copy made with cp -al",
         R"(rmdir "$SAVE"; ORIGINAL="$RUNTIME/original$case"; mkdir -p "$ORIGINAL"
            printf 123 > "$ORIGINAL/tessaron2.lock"; cp -al "$ORIGINAL" "$SAVE")",
         "123", "is a hard link, a file with another name too"},
        {"a file of the player's", R"(echo "my notes" > "$SAVE/tessaron2.lock")", "my notes\n",
         "is a file with content of its own"},
    };
    std::string script = std::string(kGameScriptSteps) + "case=0\n";
    for (const Case& c : cases) {
        script += R"(
            case=$((case + 1))
            export XDG_DATA_HOME="$DATA_HOME/$case"
            SAVE="$XDG_DATA_HOME/Quor/Tessaron2"
            mkdir -p "$SAVE"
        )";
        script += c.plant;
        script += R"(
            "$GAME" & first=$!
            await_menu "$SAVE" || exit 3
            OVRA_HEADLESS=1 timeout 120 "$GAME" 2> "$RUNTIME/second$case.errors"
            echo $? > "$RUNTIME/second$case.code"
            end_game $first "$RUNTIME/first$case.code"
        )";
    }
    GameProgram game;
    EXPECT_EQ(game.RunScript(script), 0);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = std::to_string(++number);
        const auto saved = [&](const char* name) {
            return game.ReadFile(game.Home() / (at + "/Quor/Tessaron2/" + name));
        };
        EXPECT_EQ(game.ReadFile(game.Runtime() / ("first" + at + ".code")), "0\n");
        EXPECT_EQ(game.ReadFile(game.Runtime() / ("second" + at + ".code")), "0\n");
        EXPECT_NE(saved("config.xml").find("<Config "), std::string::npos);
        const std::string lock = saved("tessaron2.lock");
        const std::string log = saved("log.html");
        const std::string second = game.ReadFile(game.Runtime() / ("second" + at + ".errors"));
        EXPECT_EQ(log.find("saves nothing more"), std::string::npos);
        if (!c.kept) {
            // The window the second start brought forward.
            EXPECT_TRUE(!lock.empty() && lock != "123" &&
                        lock.find_first_not_of("0123456789") == std::string::npos)
                << lock;
            EXPECT_EQ(second, "");
            EXPECT_EQ(log.find("The lock file's name"), std::string::npos);
            continue;
        }
        EXPECT_EQ(lock, c.kept);
        EXPECT_NE(second.find("The game is running already on your players' folder"),
                  std::string::npos)
            << second;
        const size_t named = log.find(c.named);
        EXPECT_NE(named, std::string::npos) << log;
        EXPECT_EQ(log.find(c.named, named + 1), std::string::npos) << log;
    }
}

// The save folder moved aside while the new player's name is saved, and back: that save fails,
// as any save that cannot be written does (its log line is lost with the folder, so the log
// says on the error stream that it cannot be written), and the exit save, once the very same
// folder is back, keeps the player.
TEST(SaveFolder, AFolderOutOfSightDuringASaveIsSavedIntoOnceItIsBack)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        "$GAME" 2> "$RUNTIME/errors" & game=$!
        await_menu "$SAVE" || exit 3
        failed() { grep -q "cannot be written" "$RUNTIME/errors"; }
        # The name dialog takes the name once it shows.
        for try in $(seq 1 20); do
            mv "$SAVE" "$SAVE.away"
            xdotool type --delay 60 Pat && xdotool key Return
            for i in $(seq 1 30); do
                failed && break
                sleep 0.1
            done
            mv "$SAVE.away" "$SAVE"
            failed && break
        done
        failed || exit 4
        end_game $game "$RUNTIME/code"
    )");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "code"), "0\n");
    EXPECT_NE(game.ReadFile(game.SavePath("profiles.xml")).find("Pat"), std::string::npos);
    const std::string log = game.LogText();
    EXPECT_EQ(log.find("saves nothing more"), std::string::npos) << log;
}

// A copy started on a read-only save folder that is made writable while it runs: another copy
// starts there, adds a player and ends. The first copy, at its exit save, finds that what it
// read at its start has been saved over since, saves nothing and says why; the other copy's
// player is kept.
TEST(SaveFolder, AReadOnlyStartMadeWritableKeepsWhatAnotherCopySavedMeanwhile)
{
    GameProgram game;
    const int code = game.RunScript(std::string(kGameScriptSteps) + R"(
        SAVE="$DATA_HOME/Quor/Tessaron2"
        mkdir -p "$SAVE"
        : > "$SAVE/profiles.xml"
        two_copies() {
            mount_read_only
            "$GAME" 2> "$RUNTIME/first.errors" & first=$!
            window=$(await_window) || exit 3
            mount -o remount,bind,rw "$SAVE" || exit 253
            # The first copy's window out of the way, so that the keys go to the second's.
            xdotool windowunmap --sync "$window"
            "$GAME" 2> "$RUNTIME/second.errors" & second=$!
            await_menu "$SAVE" || exit 4
            for try in $(seq 1 20); do
                grep -q Carol "$SAVE/profiles.xml" && break
                xdotool type --delay 60 Carol && xdotool key Return
                sleep 1
            done
            end_game $second "$RUNTIME/second.code"
            cp "$SAVE/profiles.xml" "$RUNTIME/profiles.second"
            cp "$SAVE/config.xml" "$RUNTIME/config.second"
            end_game $first "$RUNTIME/first.code"
        }
        in_own_mounts two_copies
    )");
    if (code == 253)
        GTEST_SKIP() << "this system lets the test mount nothing read-only";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(game.ReadFile(game.Runtime() / "second.code"), "0\n");
    EXPECT_EQ(game.ReadFile(game.Runtime() / "first.code"), "0\n");
    const std::string players = game.ReadFile(game.SavePath("profiles.xml"));
    EXPECT_NE(players.find("Carol"), std::string::npos) << players;
    EXPECT_EQ(players, game.ReadFile(game.Runtime() / "profiles.second"));
    EXPECT_EQ(game.ReadFile(game.SavePath("config.xml")),
              game.ReadFile(game.Runtime() / "config.second"));
    const std::string log = game.LogText();
    EXPECT_NE(log.find("Another copy of the game saved into"), std::string::npos) << log;
}

} // namespace
