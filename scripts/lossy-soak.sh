#!/usr/bin/env bash
# Two real programs play one network game for MINUTES (default 10) through a
# link that drops LOSS_PERCENT of the datagrams each way and delays the rest
# by 20 to 40 ms, in network namespaces of their own, as people play; then
# both stations' men and buildings must agree: runs scripts/lossy_soak.py on
# the release program of BUILD (default build, as `make build` leaves it)
# inside user, network, process and mount namespaces of its own (everything it
# starts ends with it), and prints one line of figures.
# Usage: scripts/lossy-soak.sh LOSS_PERCENT [MINUTES [SEED]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
[ $# -ge 1 ] || { echo "usage: scripts/lossy-soak.sh LOSS_PERCENT [MINUTES [SEED]]"; exit 2; }
[ -x "$build/talvo" ] || { echo "lossy-soak: no $build/talvo: run make build first"; exit 1; }
exec unshare -rnpf --mount-proc --kill-child=SIGTERM python3 scripts/lossy_soak.py "$build/talvo" "$build/run" "$1" "${2:-10}" "${3:-28}"
