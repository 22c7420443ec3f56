#!/usr/bin/env bash
# Builds and runs the scan engine's benchmark in a fresh throwaway Wine
# prefix with a virtual display; prints the engine's times against bare walks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" scan_benchmark

WORK=$(mktemp -d /tmp/brindoll-bench.XXXXXX)
export WORK
source "$root/scripts/wine-env.sh"
cleanup() {
  stop_started
  rm -rf "$WORK"
}
trap cleanup EXIT

start_display
start_wine_prefix

wine "$root/build/benchmarks/scan_benchmark.exe"
