#!/usr/bin/env bash
# Prints what the adventure's levels pay and what its epochs ask: for each level as a build
# stages it, what fieldsim's hint follower won there (fieldsim --player hints --report payouts),
# and for each epoch the prices of its plans and buildings beside what the levels paid by then.
# data/Levels/payouts.txt keeps its output beside the level table; refresh it after a change of
# the levels, the balls or the epochs:
#   tools/fieldsim/payouts.sh > data/Levels/payouts.txt
# The epochs share the adventure's levels out evenly, in turn. A player who builds an epoch by
# its last level is taken to have its k-th building from k quarters of its levels on, and every
# building of the epochs before: each level is played with the balls of those buildings.
# Options: --build DIR (default build/release, built with its fieldsim and game_data targets),
# --seeds N (default 20), --jobs N (default 3): the levels play in N processes on a virtual
# display; --levels-from TABLE: the levels' rows of an earlier table instead, when only the
# epochs' prices changed:
#   tools/fieldsim/payouts.sh --levels-from data/Levels/payouts.txt > payouts.new
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
seeds=20
jobs=3
levels_from=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --levels-from) levels_from=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--seeds N] [--jobs N] [--levels-from TABLE]" >&2; exit 2 ;;
  esac
done
stage=$build/data/stage
fieldsim=$build/tools/fieldsim/fieldsim
settings=$stage/Settings/Scenes/Game/game_settings.xml
epochs_file=$stage/Settings/Scenes/Shop/epochs.xml
for needed in "$fieldsim" "$settings" "$epochs_file"; do
  [ -e "$needed" ] || { echo "$0: no $needed (build fieldsim and game_data)" >&2; exit 1; }
done
first=$(sed -n 's/.*start_adventure_level="\([0-9]*\)".*/\1/p' "$settings")
last=$(sed -n 's/.*finish_adventure_level="\([0-9]*\)".*/\1/p' "$settings")
levels=$((last - first + 1))

# The epochs' constructions, one epoch a line, and their plans' and buildings' prices, one
# construction a line: "epoch id plan|price type amount ...".
epoch_lines=$(awk '/<GameComplete/ { exit }
  /<Epoch / { if (line != "") print line; line = "" }
  /<Construction / { match($0, /id="[^"]*"/); line = line " " substr($0, RSTART + 4, RLENGTH - 5) }
  END { if (line != "") print line }' "$epochs_file")
epoch_count=$(printf '%s\n' "$epoch_lines" | grep -c .)
price_lines=$(awk '/<GameComplete/ { exit }
  /<Epoch / { ++epoch }
  /<Construction / { match($0, /id="[^"]*"/); id = substr($0, RSTART + 4, RLENGTH - 5) }
  /<PlanAccess>|<Price>/ {
    kind = /<PlanAccess>/ ? "plan" : "price"; out = epoch " " id " " kind; text = $0
    while (match(text, /<Resource type="[0-9]+" amount="[0-9]+"/)) {
      split(substr(text, RSTART, RLENGTH), parts, "\"")
      out = out " " parts[2] " " parts[4]; text = substr(text, RSTART + RLENGTH)
    }
    print out
  }' "$epochs_file")

# The first level of epoch e (from 0), and of the one after the last.
epoch_start() { echo $((first + $1 * levels / epoch_count)); }

# The constructions a player has at each level, a level a line: "level id ...".
town_lines=$(for ((e = 0; e < epoch_count; ++e)); do
  start=$(epoch_start "$e")
  span=$(($(epoch_start $((e + 1))) - start))
  read -r -a own <<< "$(printf '%s\n' "$epoch_lines" | sed -n "$((e + 1))p")"
  earlier=$(printf '%s\n' "$epoch_lines" | head -n "$e" | tr '\n' ' ')
  for ((level = start; level < start + span; ++level)); do
    had=$earlier
    for ((k = 1; k <= ${#own[@]}; ++k)); do
      if ((k * span <= 4 * (level - start))); then had="$had ${own[k - 1]}"; fi
    done
    echo "$level $had"
  done
done)

# The levels' rows and the head of the table, played now or taken from an earlier table.
play_levels() {
  source "$root/tools/test-env.sh"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The levels with the same town play in one run: a run loads the game's data once.
  runs=$(printf '%s\n' "$town_lines" | awk '{ town = $0; sub(/^[0-9]+ */, "", town)
    if (NR > 1 && town == last_town) { levels = levels " " $1 } else {
      if (NR > 1) print levels "|" last_town; levels = $1; last_town = town } }
    END { print levels "|" last_town }')
  run=0
  while IFS='|' read -r run_levels town; do
    arguments=()
    for level in $run_levels; do
      arguments+=(--level "$stage/Settings/Scenes/Game/Levels/level_$level.xml")
    done
    for id in $town; do arguments+=(--built "$id"); done
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    (mkdir -p "$work/run$run" && cd "$work/run$run" &&
      with_display "$fieldsim" --player hints --report payouts --seed 1 --seeds "$seeds" \
        --dt 0.02 --data "$stage" "${arguments[@]}" > "../part$run.txt" 2> "../part$run.log" ||
      echo failed > "../part$run.failed") &
    run=$((run + 1))
  done <<< "$runs"
  wait
  if compgen -G "$work/*.failed" > /dev/null; then
    cat "$work"/part*.log >&2
    exit 1
  fi

  rows=$(grep -hv '^#' "$work"/part*.txt | sort -t_ -k2 -n)
  echo "# What the adventure pays and what its epochs ask: levels $first to $last, $seeds seeds each,"
  echo "# frames of 20 ms."
  grep -m1 '^# The hint follower' "$work/part0.txt"
}
if [ -n "$levels_from" ]; then
  rows=$(grep '^level_' "$levels_from")
  sed -n '1,3p' "$levels_from"
else
  play_levels
fi
cat <<'EOF'
# A level pays the gold, crystal and wood its balls credit, and a bonus for its time left, to
# the resource the player holds least of. Each column: the median of the wins, and the range of
# their middle half. The balls are those of the buildings the player has by then: the k-th
# building of an epoch from k quarters of its levels on.
# level            won gold            crystal         wood            bonus
EOF
printf '%s\n' "$rows"
cat <<'EOF'
#
# The epochs share the levels out evenly. For each: its levels; what its buildings ask in all
# (gold/crystal/wood); and what all the epochs up to it ask against what the median wins paid
# by its last level and by the end of its first third (gold/crystal/wood+bonus), "yes" where
# the bonus covers what the three fall short. Under it, each construction's plan (what a player
# must hold to open it; it costs nothing) + building (its price).
EOF
printf '%-9s %-6s %-15s | %-15s %-24s %-4s %-24s %s\n' "# epoch" levels asks "all asked" \
  "paid by its last" "" "by its first third" ""
for ((e = 0; e < epoch_count; ++e)); do
  start=$(epoch_start "$e")
  end=$(($(epoch_start $((e + 1))) - 1))
  third=$((start + (end - start + 3) / 3 - 1))
  printf '%s\n' "$rows" | awk -v epoch=$((e + 1)) -v start="$start" -v end="$end" \
    -v third="$third" -v prices="$price_lines" '
    function triple(a, b, c) { return a "/" b "/" c }
    {
      level = $1; sub(/^level_/, "", level); level += 0
      # The columns after the name and the wins: each a median and its range ("-" for none).
      line = $0; sub(/^[^ ]+ +[^ ]+ +/, "", line)
      split(line, cols, /\) */)
      for (r = 1; r <= 4; ++r) { split(cols[r], m, " "); v = (m[1] == "-") ? 0 : m[1] + 0
        if (level <= end) last[r] += v; if (level <= third) early[r] += v }
    }
    END {
      n = split(prices, plines, "\n")
      for (i = 1; i <= n; ++i) {
        count = split(plines[i], p, " "); e = p[1] + 0
        for (r = 1; r <= 3; ++r) amount[r] = 0
        for (j = 4; j < count; j += 2) amount[p[j]] += p[j + 1]
        # A plan is not paid for: it opens to a player who holds its amounts.
        if (p[3] == "price")
          for (r = 1; r <= 3; ++r) { if (e <= epoch) asked[r] += amount[r]; if (e == epoch) own[r] += amount[r] }
        if (e != epoch) continue
        if (p[3] == "plan") items = items sprintf("  %s %s", p[2], triple(amount[1], amount[2], amount[3]))
        else items = items " + " triple(amount[1], amount[2], amount[3])
      }
      short_last = 0; short_early = 0
      for (r = 1; r <= 3; ++r) {
        if (asked[r] > last[r]) short_last += asked[r] - last[r]
        if (asked[r] > early[r]) short_early += asked[r] - early[r]
      }
      printf "epoch_%-3d %2d-%-3d %-15s | %-15s %-24s %-4s %-24s %s\n", epoch, start, end,
        triple(own[1], own[2], own[3]), triple(asked[1], asked[2], asked[3]),
        triple(last[1], last[2], last[3]) "+" last[4], short_last <= last[4] ? "yes" : "no",
        triple(early[1], early[2], early[3]) "+" early[4], short_early <= early[4] ? "yes" : "no"
      print "#        " items
    }'
done
