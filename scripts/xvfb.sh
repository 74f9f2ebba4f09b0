# An X server of our own for the scripts that run the real program. Source
# this file, then `xvfb_start`: Xvfb picks a free display itself (-displayfd)
# and says which once it accepts connections; DISPLAY is exported and
# XVFB_PID holds the server. `xvfb_stop` ends it. `minimal_sdl_program` builds
# the program the measuring scripts measure the game against.

# The bound of a wait for the server or the program: long, so that only a
# hang outlasts it, however loaded the machine.
HANG_SECONDS=60

xvfb_start() {
  local out number end=$((SECONDS + HANG_SECONDS))
  out=$(mktemp)
  Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$out" 2>/dev/null &
  XVFB_PID=$!
  while [ "$SECONDS" -lt "$end" ]; do
    [ -s "$out" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  number=$(head -n 1 "$out")
  rm -f "$out"
  if [ -z "$number" ]; then
    echo "xvfb: the server did not start"
    return 1
  fi
  export DISPLAY=":$number"
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

# Prints the id of the game's window once it appears (within HANG_SECONDS,
# while the program with pid $1 runs); fails when none does.
game_window() {
  local window end=$((SECONDS + HANG_SECONDS))
  while [ "$SECONDS" -lt "$end" ]; do
    window=$(xdotool search --name '^Talvo$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Builds the minimal SDL2 program (scripts/cpu_reference.cpp) into build
# folder $1 when it is missing or older than its source; prints its path.
minimal_sdl_program() {
  local source reference="$1/cpu_reference"
  source="$(dirname "${BASH_SOURCE[0]}")/cpu_reference.cpp"
  if [ ! -x "$reference" ] || [ "$source" -nt "$reference" ]; then
    # shellcheck disable=SC2046
    c++ -O2 -std=c++17 "$source" -o "$reference" $(pkg-config --cflags --libs sdl2) >&2 ||
      { echo "the minimal SDL2 program does not build" >&2; return 1; }
  fi
  echo "$reference"
}
