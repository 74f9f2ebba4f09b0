#!/usr/bin/env bash
# Measures, under Xvfb and in one run, how soon the real program ends: from a
# quit (SIGTERM, SIGINT, the window closed; in the main menu and in a message
# box) to its exit, and from its start to its exit without a display, each
# against a minimal SDL2 program (scripts/cpu_reference.cpp, built here) quit
# or started in the same way; each time the median of RUNS (default 5).
# Prints `ratio NAME VALUE LIMIT` lines (scripts/measure_quit.py); exits
# nonzero when a value is over its limit.
# usage: measure-quit.sh [BUILD_DIR] [RUNS]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
for tool in Xvfb xdotool import c++ pkg-config python3; do
  command -v "$tool" >/dev/null || { echo "measure-quit: $tool missing (run scripts/setup.sh)"; exit 1; }
done
[ -x "$build/talvo" ] || { echo "measure-quit: no $build/talvo (make build)"; exit 1; }
. "$here/xvfb.sh"
reference=$(minimal_sdl_program "$build") || exit 1
exec python3 "$here/measure_quit.py" "$build/talvo" "$build/run" "$reference" "${2:-5}"
