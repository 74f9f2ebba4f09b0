#!/usr/bin/env bash
# The real program against a hostile LAN: builds the release program, then
# runs scripts/hostile_lan.py, which soaks the lobby for SECONDS (default 60),
# storms it, floods it with probes from beyond and within its /24 and with
# one stranger's small datagrams, storms its log, fills a host's log and the
# room of the lines a stranger repeats before its game's connection breaks,
# fills a games list and types an address into it, floods a games list with
# changing announcements and a seeker with small datagrams and times the
# loop and Esc, joins a game past two announcers, floods that game and
# crafts its cells, prints one line of figures per attack against its goal
# and fails when one falls short (--quick: the shorter variant of make test).
# Run it in a network namespace of its own (it holds the game's ports on
# 127.0.0.x and uses 127.0.1-6.x): unshare -rn sh -c 'ip link set lo up && ...'
# Usage: scripts/hostile-lan.sh [SECONDS] [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if [ -z "${NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target talvo run_assets >/dev/null
fi
exec python3 scripts/hostile_lan.py "$build/talvo" "$build/run" "$@"
