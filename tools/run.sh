#!/usr/bin/env bash
# Starts the program from build/release (build it first with tools/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
for candidate in build/release/Sources/tessaron2 build/release/tools/ovra_smoke; do
  if [ -x "$candidate" ]; then
    exec "$candidate" "$@"
  fi
done
echo "run: the game's entry is not built yet; the engine libraries were built in build/release." >&2
