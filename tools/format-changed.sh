#!/usr/bin/env bash
# Lays out, by .clang-format, only the C++ lines that differ from a commit (default: HEAD, so
# the uncommitted change; `tools/format-changed.sh main` for a whole branch). The rest of each
# file stays as it is. `--check` changes nothing and fails when a touched line is off.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
base=${1:-HEAD}

formatter=$(command -v git-clang-format-14 || command -v git-clang-format || true)
if [ -z "$formatter" ]; then
  echo "format-changed: git-clang-format not found; tools/install-deps.sh installs clang-format" >&2
  exit 1
fi

args=(--binary "$(command -v clang-format-14 || command -v clang-format)"
      --extensions cpp,h,hpp,cc,cxx "$base")
if [ "$check" -eq 1 ]; then
  out=$("$formatter" --diff "${args[@]}" || true)
  case "$out" in
    ""|"no modified files to format"|"clang-format did not modify any files") exit 0 ;;
    *) printf '%s\n' "$out"; exit 1 ;;
  esac
fi
"$formatter" "${args[@]}"
