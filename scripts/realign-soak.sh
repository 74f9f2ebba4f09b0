#!/usr/bin/env bash
# Two real programs press F4 at nearly the same moment PRESSES times (default
# 50), then FROZEN times (default 30) while both are stopped, in one network
# game, then the host takes a flood of cells messages:
# runs scripts/realign_soak.py on the release program of BUILD (default
# build, as `make build` or `make game` leave it), which prints one line of
# figures and fails when the stations' men disagree or a frame gap under the
# flood reaches 150 ms. Run it in a network namespace of its own (it holds the
# game's ports on 127.0.0.1 and 127.0.0.2).
# Usage: scripts/realign-soak.sh [PRESSES [FROZEN]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
[ -x "$build/talvo" ] || { echo "realign-soak: no $build/talvo: run make build first"; exit 1; }
exec python3 scripts/realign_soak.py "$build/talvo" "$build/run" "${1:-50}" "${2:-30}"
