#!/usr/bin/env bash
# Builds everything and runs every test through CTest under Wine, in a fresh
# throwaway prefix with a virtual display. Extra arguments go to ctest
# (say -R foundation).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

source "$root/scripts/throwaway-prefix.sh"
hold_desktop "$root/build/tests/hold_desktop.exe"

cd "$root/build"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "$@"
