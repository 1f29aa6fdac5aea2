#!/usr/bin/env bash
# Builds the game and its tests with sanitizers and runs them; any report fails its test.
#   scripts/sanitize.sh [address|thread|all] [CTEST ARGS...]     (all when not told)
# address: AddressSanitizer with its leak checks and UndefinedBehaviorSanitizer, in build-asan;
#          runs every ctest test but the real-window ones (label window), the soak (label
#          soak) and the real-time chaos round, so a test added anywhere runs here too.
# thread:  ThreadSanitizer, in build-tsan; runs the tests that use a worker thread (label
#          worker: the renderer's look maker, the drawings decoded ahead, which every test
#          that plays the game uses, the save's and the print job's worker, and the sound
#          service's decoder).
# Both link to the drawings of the normal build (build/, scripts/build.sh) instead of making
# them again. JOBS sets how many compile and test jobs run at once (the machine's cores); any
# further arguments go to ctest (-R Scenario, say).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
what=${1:-all}
shift $(( $# > 0 ? 1 : 0 ))
jobs=${JOBS:-$(nproc)}
[ -d build/data/drawings ] && [ -d build/tests/fixtures/out/drawings ] ||
  { echo "sanitize: build the normal build first (scripts/build.sh)"; exit 1; }

# Leaks and races inside system libraries are suppressed by name, each one explained there.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=suppressions=$root/tests/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1

# Lightly optimised, with line tables only: reports still name the
# file and line of every frame. Unoptimised code built a quarter faster but ran three to four
# times slower under the sanitizers (a monkey's seed 189 s against 49 s), which on two cores
# cost far more than the build saved.
configure() {  # build folder, sanitizers
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
        -DVELMORA_SANITIZE="$2" -DVELMORA_DRAWINGS_FROM="$root/build" >/dev/null
}

case $what in
  address|all)
    configure build-asan address,undefined
    cmake --build build-asan -j"$jobs"
    # The round played in real time against a misbehaving server is the normal suite's: here
    # the same misbehaviours are met by the shorter real-network cases and the scripted round.
    # So is the hundred-round soak: its figures are the normal build's (a sanitizer keeps freed
    # memory), and a whole round and its replay run here in the monkey's and the scenarios'.
    (cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600 -LE 'window|soak' -E RealNetworkChaosPlaythrough "$@")
    ;;&
  thread|all)
    configure build-tsan thread
    # Only what the tests labelled worker run (the stage's tests, those that play the game and
    # the desktop services' worker tests), and the canary that proves the sanitizer is there.
    cmake --build build-tsan -j"$jobs" --target velmora_stage_tests velmora_shell_tests velmora_spa_tests \
          velmora_dressup_tests velmora_album_tests velmora_desktop_worker_tests velmora_sound_tests velmora \
          velmora_sanitizer_canary
    (cd build-tsan && ctest --output-on-failure -j"$jobs" --timeout 600 -L 'worker|sanitizer' "$@")
    ;;
  address) ;;
  *) echo "usage: scripts/sanitize.sh [address|thread|all] [CTEST ARGS...]"; exit 2 ;;
esac
