#pragma once

// Steps the game program's test scripts (GameProgram::RunScript) share, each a shell function.
inline constexpr const char* kGameScriptSteps = R"(
    # Waits for the running game's menu ("$1": its save folder), bounded.
    await_menu() {
        for i in $(seq 1 1200); do
            grep -q "Menu scene entered" "$1/log.html" 2>/dev/null && return 0
            sleep 0.1
        done
        return 1
    }
    # Waits for a game's window to show, bounded, and names it on the standard output.
    await_window() {
        local window
        for i in $(seq 1 1200); do
            window=$(xdotool search --onlyvisible --name "^Tessaron 2$" | head -n 1)
            [ -n "$window" ] && echo "$window" && return 0
            sleep 0.1
        done
        return 1
    }
    # Asks the game ("$1": its process) to end, as a close does, kills it when it has not ended
    # within a minute, and writes its exit code into the file "$2".
    end_game() {
        kill -TERM "$1"
        timeout 60 tail --pid="$1" -f /dev/null || kill -KILL "$1"
        wait "$1"
        echo $? > "$2"
    }
    # Makes the save folder $SAVE read-only, as a read-only file system: mounted over itself in
    # the mount namespace the function runs in (in_own_mounts). Exits with 253 where this system
    # lets the test mount nothing.
    mount_read_only() {
        mount --bind "$SAVE" "$SAVE" && mount -o remount,bind,ro "$SAVE" || exit 253
        touch "$SAVE/probe" 2> /dev/null && exit 253
        return 0
    }
    # Runs the script's function "$1" in a mount namespace of its own, where it may mount, with
    # these steps and $SAVE at hand.
    in_own_mounts() {
        export -f "$1" await_menu await_window end_game mount_read_only
        export SAVE
        unshare -rm bash -c "$1"
    }
)";
