#!/usr/bin/env bash
# Builds the engine, the game and the tools (optimised, no sanitizers) into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --parallel "$(nproc)"
