#!/usr/bin/env bash
# Prints the difficulty curve of the adventure: for each of its levels as a build stages them,
# the share of seeds that fieldsim's hint follower wins within the level's clock (fieldsim
# --player hints --report table). data/Levels/difficulty.txt keeps its output beside the level
# table; refresh it after a change of the levels:
#   tools/fieldsim/difficulty.sh > data/Levels/difficulty.txt
# Options: --build DIR (default build/release, built with its fieldsim and game_data targets),
# --seeds N (default 40). The levels play in three processes on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
seeds=40
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--seeds N]" >&2; exit 2 ;;
  esac
done
stage=$build/data/stage
fieldsim=$build/tools/fieldsim/fieldsim
settings=$stage/Settings/Scenes/Game/game_settings.xml
for needed in "$fieldsim" "$settings"; do
  [ -e "$needed" ] || { echo "$0: no $needed (build fieldsim and game_data)" >&2; exit 1; }
done
# The adventure's levels, as the game's settings number them.
first=$(sed -n 's/.*start_adventure_level="\([0-9]*\)".*/\1/p' "$settings")
last=$(sed -n 's/.*finish_adventure_level="\([0-9]*\)".*/\1/p' "$settings")

source "$root/tools/test-env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Three runs at once, each over every third level; the rows are put back in level order.
for part in 0 1 2; do
  arguments=()
  for ((level = first + part; level <= last; level += 3)); do
    arguments+=(--level "$stage/Settings/Scenes/Game/Levels/level_$level.xml")
  done
  (cd "$work" && mkdir -p "run$part" && cd "run$part" &&
    with_display "$fieldsim" --player hints --report table --seed 1 --seeds "$seeds" \
      --dt 0.02 --data "$stage" "${arguments[@]}" > "../part$part.txt" 2> "../part$part.log") &
done
status=0
for part in 0 1 2; do wait -n || status=$?; done
if [ "$status" -ne 0 ]; then
  cat "$work"/part*.log >&2
  exit "$status"
fi
echo "# The adventure's difficulty: levels $first to $last, $seeds seeds each, frames of 20 ms."
grep '^#' "$work/part0.txt"
grep -hv '^#' "$work"/part*.txt | sort -t_ -k2 -n
