#!/usr/bin/env bash
# Runs every built test program whole, in one process each (as a developer runs one from the
# shell), several at once, under the same settings as tools/test.sh. Build first with
# tools/test.sh (or cmake --build build/test). Usage: tools/test-whole.sh [jobs] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/test-env.sh
jobs=${1:-$(nproc)}
rounds=${2:-1}
logs=build/test/whole-logs
mkdir -p "$logs"
programs=$(find build/test -maxdepth 1 -type f -executable -name 'test_*' | sort)
[ -n "$programs" ] || { echo "test-whole: no test programs in build/test; build them first" >&2; exit 1; }

run_one() {
  local program=$1 round=$2
  local log="$logs/$(basename "$program").$round.log"
  if with_display "$program" >"$log" 2>&1; then
    echo "passed $(basename "$program") (round $round)"
  else
    echo "FAILED $(basename "$program") (round $round): see $log"
    return 1
  fi
}
export -f run_one
export logs

failed=0
for round in $(seq 1 "$rounds"); do
  printf '%s\n' $programs | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$round" || failed=1
done
[ "$failed" -eq 0 ] && echo "test-whole: every program passed whole" || { echo "test-whole: failures above"; exit 1; }
