#!/usr/bin/env bash
# Starts the real program under Xvfb in a window, takes a screenshot once the
# loading screen or menu shows, sends Esc, and checks the exit code and log.
# usage: smoke.sh PROGRAM RUNDIR
set -u
program=$1
rundir=$2
shots=${TALVO_SMOKE_SHOTS:-$rundir/../smoke}
mkdir -p "$shots"
for tool in Xvfb xdotool import identify; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool missing (run scripts/setup.sh)"; exit 1; }
done

. "$(dirname "$0")/xvfb.sh"
xvfb_start || exit 1
trap xvfb_stop EXIT

cd "$rundir" || exit 1
rm -f log.txt
TALVO_WINDOWED=1 SDL_AUDIODRIVER=dummy "$program" &
game=$!

if ! window=$(game_window $game); then
  echo "smoke: no window appeared"
  kill $game 2>/dev/null
  exit 1
fi
# Screenshots until one shows more than a blank window (within HANG_SECONDS).
colours=0
end=$((SECONDS + HANG_SECONDS))
while [ "$SECONDS" -lt "$end" ]; do
  import -window root "$shots/start.png"
  colours=$(identify -format %k "$shots/start.png")
  [ "$colours" -gt 2 ] && break
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
echo "smoke: screenshot $shots/start.png has $colours colours"

xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" Escape
end=$((SECONDS + HANG_SECONDS))
while [ "$SECONDS" -lt "$end" ]; do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
if kill -0 $game 2>/dev/null; then
  echo "smoke: the program did not stop on Esc"
  kill $game
  exit 1
fi
wait $game
code=$?
[ "$code" -eq 0 ] || { echo "smoke: exit code $code"; exit 1; }
[ -f log.txt ] || { echo "smoke: no log.txt written"; exit 1; }
[ "$colours" -gt 2 ] || { echo "smoke: the screenshot is blank"; exit 1; }
echo "smoke: ok"
