#!/usr/bin/env bash
# Soaks the real program's lobby against a hostile LAN for SECONDS (default
# 60): builds the release program, then runs scripts/hostile_lan.py, which
# prints one line of figures and fails when a limit is passed. Run it in a
# network namespace of its own (it holds the game's ports on 127.0.0.1-4).
# Usage: scripts/hostile-lan.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if [ -z "${NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target talvo run_assets >/dev/null
fi
exec python3 scripts/hostile_lan.py "$build/talvo" "$build/run" "${1:-60}"
