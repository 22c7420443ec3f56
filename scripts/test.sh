#!/usr/bin/env bash
# Builds everything and runs every test through CTest under Wine, in a fresh
# throwaway prefix with a virtual display. Extra arguments go to ctest
# (say -R foundation).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

WORK=$(mktemp -d /tmp/brindoll-test.XXXXXX)
export WORK
source "$root/scripts/wine-env.sh"
cleanup() {
  stop_started
  rm -rf "$WORK"
}
trap cleanup EXIT

start_display
start_wine_prefix

cd "$root/build"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "$@"
