#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build/fuzz and runs each for a while on
# its seed corpus in tests/fuzz/corpus/<target>/. Any crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --parallel 4

mkdir -p build/fuzz/artifacts
pids=()
targets=(pak_archive pak_index pak_entry xml_document core_text image_decode particle_effect audio_decode)
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target"
  build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/artifacts/$target-" \
    "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
    >"build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]} failed, see build/fuzz/${targets[$i]}.log" >&2
    tail -n 40 "build/fuzz/${targets[$i]}.log" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "fuzz: ${targets[*]} ran ${seconds} s each without a failure"
exit "$status"
