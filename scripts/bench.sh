#!/usr/bin/env bash
# Runs every benchmark program of a build folder and fails when one fails.
# Each prints its figures as "ratio NAME VALUE LIMIT" and exits nonzero when
# one is over its limit. The start-up benchmark opens a real window: it runs
# in the run folder, on a display of its own (Xvfb).
# usage: bench.sh [BUILD_DIR] [SECONDS_OF_PLAY_FOR_STARTUP]
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-3}
. "$(dirname "$0")/xvfb.sh"
trap xvfb_stop EXIT

run() {
  local name=$1
  if [ "$name" = startup_bench ]; then
    command -v Xvfb >/dev/null || { echo "bench: Xvfb missing (run scripts/setup.sh)"; return 1; }
    [ -n "${XVFB_PID:-}" ] || xvfb_start || return 1
    (cd "$build/run" && TALVO_WINDOWED=1 SDL_AUDIODRIVER=dummy "$build/$name" "$seconds")
  else
    (cd "$build" && "./$name")
  fi
}

ran=0
failed=()
for b in "$build"/*_bench; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  ran=$((ran + 1))
  run "$name" || failed+=("$name")
done
[ "$ran" -gt 0 ] || { echo "bench: no benchmark programs in $build"; exit 1; }
if [ "${#failed[@]}" -gt 0 ]; then
  echo "bench: failed: ${failed[*]}"
  exit 1
fi
echo "bench: all $ran benchmark programs within their limits"
