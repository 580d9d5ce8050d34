# Sourced by the test scripts: the environment every test program runs in.
# No audio device, no message box waiting for a click, Mesa's software renderer, and sanitizers
# that stop on every report.
test_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export SDL_AUDIODRIVER=dummy
export OVRA_HEADLESS=1
export LIBGL_ALWAYS_SOFTWARE=1
# Mesa's llvmpipe draws a frame of the game in a few milliseconds where softpipe takes a third
# of a second. It draws on the calling thread alone: test programs run side by side, one a core.
export GALLIUM_DRIVER=llvmpipe
export LP_NUM_THREADS=0
# Allocations are recorded with the sanitizers' fast (frame pointer) unwinder. The full-stack
# unwinder deadlocks in llvmpipe, whose shaders' unwind tables libgcc sorts while holding its
# unwinder lock and allocating, and it made every allocation of the suite many times dearer.
# Our code keeps its frame pointers, so a leak of ours names our code; an allocation by a system
# library names that library, which the suppressions match (test programs keep every library
# they load to the end, tests/support/program_parts, so that the name is still known then).
# The address sanitizer's watch on __tls_get_addr guesses the size of a library's thread-local
# block from the bytes before it when the block starts 16 bytes into a page; glibc takes that
# block from malloc, so the guess reads an allocator header and the leak check at exit then scans
# a made-up range and dies (now and then, as allocations fall). Only loaded libraries' blocks are
# watched that way; ours are in the static thread-local area, which the leak check still scans.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$test_env_root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The folder of this user's display locks, made when missing. A lock in a folder others can
# write (as /tmp) could be a link planted under its name, and opening it would touch the file it
# points at; so the locks live in a folder the user alone owns and writes: under
# $XDG_RUNTIME_DIR, else a folder of the user's name in /tmp that is checked to be theirs. Where
# that name is taken by someone else, a fresh folder of this run alone (runs started side by
# side then rely on X's own lock files alone).
display_lock_folder() {
  local folder
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && [ -O "$XDG_RUNTIME_DIR" ]; then
    folder="$XDG_RUNTIME_DIR/ovra-displays"
  else
    folder="/tmp/ovra-displays-$(id -u)"
  fi
  mkdir -m 700 "$folder" 2>/dev/null || true
  if [ -d "$folder" ] && [ ! -L "$folder" ] && [ -O "$folder" ] && chmod 700 "$folder"; then
    echo "$folder"
  else
    mktemp -d
  fi
}
# Runs a command inside a virtual display of its own, for the window and GL tests. The display
# number is claimed with a lock rather than xvfb-run's "-a", whose free-number guess races when
# several test runs start at once on one machine. The server never resets: a reset when the
# last window closes refuses the next test's connection for a moment, and SDL then has no display.
# OVRA_DISPLAY_FIRST, OVRA_DISPLAY_LAST and OVRA_DISPLAY_SCREEN choose the numbers tried and
# the screen (programs that start displays of their own take another range).
with_display() {
  local number lock folder file
  folder=$(display_lock_folder)
  for number in $(seq "${OVRA_DISPLAY_FIRST:-300}" "${OVRA_DISPLAY_LAST:-399}"); do
    file="$folder/display-$number.lock"
    # Opened without truncation; only this user can make a link here, and none is followed.
    [ -L "$file" ] && continue
    exec {lock}<>"$file" || continue
    # A lock file of X's own means a server (or a stale one) holds the number already.
    if flock -n "$lock" && [ ! -e "/tmp/.X$number-lock" ]; then
      xvfb-run -n "$number" -s "-screen 0 ${OVRA_DISPLAY_SCREEN:-1920x1080x24} -noreset" "$@"
      local status=$?
      exec {lock}>&-
      return $status
    fi
    exec {lock}>&-
  done
  echo "with_display: no free display number" >&2
  return 1
}
export -f display_lock_folder with_display
