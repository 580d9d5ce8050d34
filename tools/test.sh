#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build/test and
# runs every test under a virtual X display. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# -g1 keeps the line tables that sanitizer reports name file:line with (inlined calls too) and
# leaves out the variables' records, which cost a third of each file's build.
cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DOVRA_SANITIZE=ON -DOVRA_TESTS=ON -DOVRA_BENCHMARKS=ON -DOVRA_WARNINGS_AS_ERRORS=ON
cmake --build build/test --parallel "$(nproc)"

source tools/test-env.sh
# The JUnit file keeps each program's time for tools/test-times.sh, which shows the slowest even
# when a program failed or timed out.
status=0
with_display ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" \
  --output-junit ctest-junit.xml || status=$?
tools/test-times.sh build/test/ctest-junit.xml
[ "$status" -eq 0 ] || exit "$status"

if [ -x tools/fuzz.sh ]; then
  tools/fuzz.sh
fi
