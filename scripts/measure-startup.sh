#!/usr/bin/env bash
# Measures, under Xvfb, the time from the start to the main menu fully shown
# and the peak resident memory of a single-player game:
#  1. startup_bench: the game's own start in a real window, timed inside the
#     process (loading and the menu's slide-in apart), then a single-player
#     game started through the menus and played for a while;
#  2. the real program: started, clicked into a single-player game with
#     xdotool, played, and its peak resident memory (VmHWM) read.
# usage: measure-startup.sh [BUILD_DIR] [SECONDS_OF_PLAY]
set -u
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
run="$build/run"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure: $tool missing (run scripts/setup.sh)"; exit 1; }
done
[ -x "$build/startup_bench" ] || { echo "measure: build the startup_bench target first"; exit 1; }

display=":$((600 + RANDOM % 300))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
trap 'kill $xvfb 2>/dev/null; [ -n "$game" ] && kill $game 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display TALVO_WINDOWED=1 SDL_AUDIODRIVER=dummy
cd "$run" || exit 1

echo "== in-process start-up and a $seconds s single-player game"
"$build/startup_bench" "$seconds" || exit 1

echo "== the program itself"
"$build/talvo" &
game=$!
started=$(date +%s%N)
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Talvo$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "measure: no window appeared"; exit 1; }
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
