#!/usr/bin/env bash
# Reads the times of the last CTest run from its JUnit file (tools/test.sh writes
# build/test/ctest-junit.xml) and prints the slowest test programs, slowest first.
#   tools/test-times.sh [junit-file] [count]   the slowest `count` (10): seconds and name
#   tools/test-times.sh --timeouts [junit-file]
#       every program's row for the time-out table in cmake/OvraTestTimeouts.cmake: four times
#       its time, rounded up to a whole minute and at least two. Take it from a run on 2 cores
#       (see that file).
set -euo pipefail
cd "$(dirname "$0")/.."

timeouts=false
if [ "${1:-}" = --timeouts ]; then
  timeouts=true
  shift
fi
junit=${1:-build/test/ctest-junit.xml}
count=${2:-10}
[ -f "$junit" ] || { echo "test-times: no $junit; run tools/test.sh first" >&2; exit 1; }

# One "seconds name" line per test program, slowest first.
times() {
  grep -o '<testcase name="[^"]*"[^>]* time="[^"]*"' "$junit" |
    sed -E 's/<testcase name="([^"]*)".* time="([^"]*)"/\2 \1/' | sort -rn
}

if $timeouts; then
  times | sort -k2 |
    awk '{ t = int((4 * $1 + 59) / 60) * 60; if (t < 120) t = 120; printf "  %-48s %5d\n", $2, t }'
else
  echo "Slowest test programs (seconds):"
  times | head -n "$count" | awk '{ printf "%8.1f  %s\n", $1, $2 }'
fi
