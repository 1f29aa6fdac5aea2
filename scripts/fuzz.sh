#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehavior-
# Sanitizer) into build-fuzz/ and runs them over their seed corpora in fuzz/corpus/.
#
#   scripts/fuzz.sh short            each target for a few seconds (the test command runs this)
#   scripts/fuzz.sh long [SECONDS]   each target for SECONDS (default 600); what it learns is
#                                    kept in build-fuzz/corpus/ and grows from run to run
#   scripts/fuzz.sh replay           each target once over its seeds and regressions, no fuzzing
#
# A crash, an undefined behaviour, an input that takes longer than the time-out or a run that
# grows past the memory limit fails the run; the input is written to build-fuzz/artifacts/ and
# the command that replays it is printed. Mend the fault, then keep the input as a regression:
# copy it to fuzz/regressions/TARGET/ (every build's ctest replays those, and so does every
# run here before it fuzzes). New inputs found while fuzzing go to the build folder, never
# into the checkout.
#
# Environment: VELMORA_FUZZ_BUILD (default build-fuzz), VELMORA_JOBS (build jobs, default
# nproc), FUZZ_TARGETS (a space-separated subset), FUZZ_SECONDS (short mode's time a target).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-short}
case "$mode" in
  short) seconds=${FUZZ_SECONDS:-10} ;;
  long) seconds=${2:-600} ;;
  replay) seconds=0 ;;
  *) echo "usage: $0 short | long [SECONDS] | replay" >&2; exit 2 ;;
esac

bash scripts/setup.sh
build=${VELMORA_FUZZ_BUILD:-build-fuzz}
build=$(mkdir -p "$build" && cd "$build" && pwd)
start=$(date +%s)
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${VELMORA_JOBS:-$(nproc)}" >/dev/null
built=$(date +%s)
echo "fuzz: targets built in $((built - start)) s"

targets=${FUZZ_TARGETS:-"settings_texts more_games picture clip_library scenario"}
# A hang is an input slower than this; memory past the limit is a blow-up, either fails.
timeout_s=5
rss_mb=2048
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Nothing here needs a display or a sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=()
for t in $targets; do
  regressions=()
  [ -d "$root/fuzz/regressions/$t" ] && regressions=("$root/fuzz/regressions/$t")
  dict=()
  [ -f "$root/fuzz/dict/$t.dict" ] && dict=(-dict="$root/fuzz/dict/$t.dict")
  artifacts="$build/artifacts/$t"
  rm -rf "$artifacts" && mkdir -p "$artifacts"
  log="$build/logs/$t.log"
  mkdir -p "$(dirname "$log")"
  : >"$log"
  run() {
    "$build/${t}_fuzz" -timeout="$timeout_s" -rss_limit_mb="$rss_mb" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$@" >>"$log" 2>&1
  }
  # The inputs of mended faults run once each, on their own: fuzzing from them would spend
  # its time on their costly shapes (the 4096 x 4096 JPEG) rather than on new ones.
  ok=true
  if [ "$mode" = replay ]; then
    run -runs=0 "$root/fuzz/corpus/$t" "${regressions[@]}" || ok=false
  else
    if [ ${#regressions[@]} -gt 0 ]; then run -runs=0 "${regressions[@]}" || ok=false; fi
    if [ "$mode" = long ]; then
      learned="$build/corpus/$t"
    else
      learned="$build/run/$t"
      rm -rf "$learned"
    fi
    mkdir -p "$learned"
    $ok && { run "${dict[@]}" -max_total_time="$seconds" "$learned" "$root/fuzz/corpus/$t" || ok=false; }
  fi
  if $ok; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | sort -n | tail -1)
    echo "fuzz: $t: ${runs:-?} inputs, peak ${rss:-?} MB"
  else
    failed+=("$t")
    echo "fuzz: $t FAILED (log: $log)"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*Test unit written to)" "$log" | head -5 || true
    for a in "$artifacts"/*; do
      [ -f "$a" ] && echo "  replay: $build/${t}_fuzz $a"
    done
  fi
done
echo "fuzz: $mode run done in $(($(date +%s) - start)) s"
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}"; exit 1; }
