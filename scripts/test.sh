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
# A run that stops before its tests (a test program that cannot list its
# tests) leaves no list of failures; a list left by an earlier run must not
# stand in for it.
failed=Testing/Temporary/LastTestsFailed.log
rm -f "$failed"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "$@" && exit 0
if [ ! -s "$failed" ]; then
  echo "The run stopped before its tests ran; running the whole set once more:"
  ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "$@"
  exit
fi
# Rarely, under load, a Wine process fails to start at all: its test fails
# within a fraction of a second, with no output. The failed tests run once
# more, one at a time, and the run passes only if each passes then; their
# first failures stay in the log above.
echo "Running the tests that failed once more, one at a time:"
ctest --output-on-failure --rerun-failed
