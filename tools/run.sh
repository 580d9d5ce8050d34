#!/usr/bin/env bash
# Starts the program from build/release (build it first with tools/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/Sources/tessaron2
if [ ! -x "$program" ]; then
  echo "run: $program is not built; run tools/build.sh first." >&2
  exit 1
fi
exec "$program" "$@"
