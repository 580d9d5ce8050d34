#!/usr/bin/env bash
# Kills the built game (tools/build.sh) on a virtual display of its own, and checks every player
# whole after each kill (tools/savekill): 100 times at random moments of the save its end makes,
# 100 times in saves made during play whose content changes (another player made current in the
# menu), and at each system call of three saves: the start's rewrite of a players' file damaged,
# with no backup; the save that brings back players only the backup holds; the save at the start
# of the players of a copy kept aside; and 20 times the display, not the game: an X server of
# the round's own killed 0-20 ms after a save during play has begun, after which the game must end
# by itself with code 0 and its exit save.
# Usage: tools/kill-saves.sh [--kills N] [--players N] [--seed N] [--display-kills N]
#        [--only display]
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/Sources/tessaron2
tool=build/release/tools/savekill/savekill
if [ ! -x "$game" ] || [ ! -x "$tool" ]; then
  echo "kill-saves: build the game and the tools first (tools/build.sh)." >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1024x768x24" "$tool" --game "$game" "$@"
