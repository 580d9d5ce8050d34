#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build/test and
# runs every test under a virtual X display. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
  -DOVRA_SANITIZE=ON -DOVRA_TESTS=ON -DOVRA_BENCHMARKS=ON
cmake --build build/test --parallel "$(nproc)"

export SDL_AUDIODRIVER=dummy
# No message box may wait for a click during tests.
export OVRA_HEADLESS=1
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" --timeout 300

if [ -x tools/fuzz.sh ]; then
  tools/fuzz.sh
fi
