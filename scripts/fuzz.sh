#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers (the game's
# own code instrumented too) in build-fuzz/, then runs every target for N
# inputs (default 100000), starting from its corpus, with a memory bound.
# Prints one line of figures per target. Usage: scripts/fuzz.sh [N] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100000}
shift || true
seconds=${FUZZ_SECONDS:-0}  # a time limit for each target besides the count (0: none)
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-4}
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVO_FUZZ=ON \
  -DTALVO_SANITIZE=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j "$jobs" --target run_assets "${targets[@]}" >/dev/null
status=0
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus"
  log="$build/fuzz-work/$t.log"
  # The targets read the game's bitmaps from the run folder.
  result=ok
  if ! (cd "$build/run" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=32 "../$t" -runs="$runs" -rss_limit_mb=512 -timeout=10 -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="../fuzz-work/$t/" \
        "../fuzz-work/$t/corpus" "../../fuzz/corpus/$t" >"../fuzz-work/$t.log" 2>&1); then
    status=1
    result=FAILED
  fi
  runs_done=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rss=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  echo "fuzz $t inputs $runs_done $cov peak_rss_mb $rss $result"
done
exit $status
