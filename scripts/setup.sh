#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need, and
# with `test` also those that its tests, fuzz targets and benchmarks need.
# Idempotent: does nothing when everything is already there.
# usage: setup.sh [run|test]   (default: test, which includes run)
set -euo pipefail

RUN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-thai-tlwg
  espeak-ng
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang
  sox
  xvfb xdotool imagemagick
  python3
)

mode=${1:-test}
want=("${RUN_PACKAGES[@]}")
case "$mode" in
  run) ;;
  test) want+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=""

update_once() {
  if [ -z "$updated" ]; then $SUDO apt-get update -qq; updated=1; fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Installs the packages of the arguments that are missing.
install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  update_once
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The sanitizer and fuzzer runtime of the clang that is installed: the
# versioned package of its major version where the release has one, else
# the release's default runtime, which goes with its default clang.
clang_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1 || true)
  if [ -n "$major" ] && { installed "libclang-rt-$major-dev" || apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; }; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-rt-dev"
  fi
}

install_missing "${want[@]}"
if [ "$mode" = test ] && ! installed "$(clang_runtime)"; then
  update_once  # the package lists tell which runtimes the release has
  install_missing "$(clang_runtime)"
fi
