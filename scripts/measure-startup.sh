#!/usr/bin/env bash
# Measures, under Xvfb, the time from the start to the main menu fully shown
# and the peak resident memory of a single-player game:
#  1. startup_bench: the game's own start in a real window, timed inside the
#     process (loading and the menu's slide-in apart), then a single-player
#     game started through the menus and played for a while;
#  2. the real program: started, clicked into a single-player game with
#     xdotool, played, and its peak resident memory (VmHWM) read;
#  3. with a baseline build folder (another build of the game, e.g. an older
#     one): the start to the main menu of both, as a ratio of this build's to
#     the baseline's, each the median of five starts in the same run.
# usage: measure-startup.sh [BUILD_DIR] [SECONDS_OF_PLAY] [BASELINE_BUILD_DIR]
set -u
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
baseline=${3:+$(cd "$3" && pwd)}
run="$build/run"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure: $tool missing (run scripts/setup.sh)"; exit 1; }
done
for b in "$build" ${baseline:+"$baseline"}; do
  [ -x "$b/startup_bench" ] || { echo "measure: build the startup_bench target in $b first"; exit 1; }
done

. "$(dirname "$0")/xvfb.sh"
xvfb_start || exit 1
game=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; xvfb_stop' EXIT
export TALVO_WINDOWED=1 SDL_AUDIODRIVER=dummy
cd "$run" || exit 1

echo "== 1. start-up inside the process, then a $seconds s single-player game (startup_bench, $build)"
"$build/startup_bench" "$seconds" || exit 1

echo "== 2. the program itself: its window, then the peak resident memory of a $seconds s single-player game"
"$build/talvo" &
game=$!
started=$(date +%s%N)
window=$(game_window $game) || { echo "measure: no window appeared"; exit 1; }
echo "window after $(( ($(date +%s%N) - started) / 1000000 )) ms"
sleep 1.5
# Close a start-up message box if there is one (its OK button lies in the
# middle of the window, where the main menu has no button), then start a
# single-player game: the first button of the main menu, then of the next.
xdotool mousemove --window "$window" 320 277 click 1
sleep 0.5
xdotool mousemove --window "$window" 100 70 click 1
sleep 1.5
xdotool mousemove --window "$window" 100 70 click 1
sleep "$seconds"
command -v import >/dev/null && import -window root "$build/measure-game.png" &&
  echo "screenshot of the game: $build/measure-game.png"
peak=$(awk '/VmHWM/ {print $2}' /proc/$game/status)
now=$(awk '/VmRSS/ {print $2}' /proc/$game/status)
xdotool key --window "$window" Escape
for _ in $(seq 1 50); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
wait $game 2>/dev/null
game=""
echo "peak resident memory of talvo: $((peak / 1024)) MB (now $((now / 1024)) MB; limit 100 MB)"
[ "$peak" -lt $((100 * 1024)) ] || { echo "measure: over 100 MB"; exit 1; }

[ -n "$baseline" ] || exit 0
# The median of five starts of one build's startup_bench: ms to the main menu fully shown.
start_to_menu() {
  for _ in 1 2 3 4 5; do
    (cd "$1/run" && "$1/startup_bench" 0) | awk '/start to main menu fully shown/ {print $(NF-1)}'
  done | sort -n | sed -n 3p
}
echo "== 3. start to the main menu fully shown: this build against $baseline (median of 5 each)"
now_ms=$(start_to_menu "$build")
base_ms=$(start_to_menu "$baseline")
echo "this build ${now_ms} ms, baseline ${base_ms} ms"
awk -v a="$now_ms" -v b="$base_ms" 'BEGIN {
  limit = 1.05  # unchanged, within the noise of five starts
  r = a / b
  printf "ratio start_to_main_menu %.3f %.2f\n", r, limit
  exit r > limit
}'
