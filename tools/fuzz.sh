#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build/fuzz and runs each for a while on
# its seed corpus in tests/fuzz/corpus/<target>/. Any crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --parallel "$(nproc)"

mkdir -p build/fuzz/artifacts
targets=(pak_archive pak_index pak_entry xml_document core_text image_decode particle_effect audio_decode
         level_resume)
# As many targets at a time as there are cores, so that each has a core of its own for all of
# its time however few cores the machine has.
slots=$(nproc)
status=0
for ((first = 0; first < ${#targets[@]}; first += slots)); do
  batch=("${targets[@]:first:slots}")
  pids=()
  for target in "${batch[@]}"; do
    mkdir -p "build/fuzz/corpus/$target"
    build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/artifacts/$target-" \
      "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
      >"build/fuzz/$target.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "fuzz: ${batch[$i]} failed, see build/fuzz/${batch[$i]}.log" >&2
      tail -n 40 "build/fuzz/${batch[$i]}.log" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "fuzz: ${targets[*]} ran ${seconds} s each without a failure"
exit "$status"
