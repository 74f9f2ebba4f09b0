#!/usr/bin/env bash
# Measures, under Xvfb and in one run, the share of a core that the real
# program takes (all its threads, from /proc/PID/stat):
#  - idle in the main menu, nothing moving: at most 2% of a core;
#  - in a single-player game just started (clicked into with xdotool):
#    at most 1.5 times the share of a minimal SDL2 program that streams a
#    640 x 480 RGB565 texture at 60 Hz with 40 sprites, software renderer
#    (scripts/cpu_reference.cpp, built here).
# With a baseline build folder the same figures of that build are shown
# beside them (not checked). Prints `ratio NAME VALUE LIMIT` lines; exits
# nonzero when a value is over its limit.
# usage: cpu-share.sh [BUILD_DIR] [SECONDS] [BASELINE_BUILD_DIR]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
baseline=${3:+$(cd "$3" && pwd)}
for tool in Xvfb xdotool c++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "cpu-share: $tool missing (run scripts/setup.sh)"; exit 1; }
done
for b in "$build" ${baseline:+"$baseline"}; do
  [ -x "$b/talvo" ] || { echo "cpu-share: no $b/talvo (make build)"; exit 1; }
done

. "$here/xvfb.sh"
reference=$(minimal_sdl_program "$build") || exit 1
xvfb_start || exit 1
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; xvfb_stop' EXIT
export TALVO_WINDOWED=1 SDL_AUDIODRIVER=dummy

# CPU time of a process so far, in clock ticks (user and system, all threads).
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Share of one core that process $1 takes over the next $seconds seconds.
share() {
  local before after
  before=$(ticks "$1")
  sleep "$seconds"
  after=$(ticks "$1")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.4f", t / hz / s }'
}

# The main menu idle and a single-player game of one build: prints "MENU GAME".
measure_game() {
  local window menu game
  (cd "$1/run" && exec "$1/talvo") &
  pid=$!
  window=$(game_window "$pid") || { echo "cpu-share: no window of $1/talvo" >&2; return 1; }
  sleep 3  # loading, then the main menu slides in
  menu=$(share "$pid")
  xdotool mousemove --window "$window" 100 70 click 1  # single player
  sleep 1.5
  xdotool mousemove --window "$window" 100 70 click 1  # start
  sleep 2
  game=$(share "$pid")
  xdotool key --window "$window" Escape
  wait "$pid"
  pid=""
  echo "$menu $game"
}

"$reference" $((seconds + 3)) >/dev/null &
pid=$!
sleep 1.5
minimal=$(share "$pid")
wait "$pid"
pid=""
echo "minimal SDL2 program (60 Hz, 40 sprites):  $minimal of a core"

read -r menu game < <(measure_game "$build") || exit 1
echo "talvo, main menu idle:                     $menu of a core"
echo "talvo, single-player game:                 $game of a core"
if [ -n "$baseline" ]; then
  read -r base_menu base_game < <(measure_game "$baseline") || exit 1
  echo "baseline, main menu idle:                  $base_menu of a core"
  echo "baseline, single-player game:              $base_game of a core ($(awk -v a="$base_game" -v b="$minimal" 'BEGIN { printf "%.2f", a / b }') x the minimal program)"
fi

awk -v menu="$menu" -v game="$game" -v minimal="$minimal" 'BEGIN {
  over = 0
  printf "ratio main_menu_idle_core_share %.4f %.2f\n", menu, 0.02
  if (menu > 0.02) over = 1
  r = minimal > 0 ? game / minimal : 999
  printf "ratio single_player_game_to_minimal_sdl %.2f %.2f\n", r, 1.5
  if (r > 1.5) over = 1
  exit over
}'
