#!/usr/bin/env bash
# Builds and runs the main window's benchmarks under Wine, in a throwaway
# prefix with a virtual display: start-up against a bare Win32 program, and
# a thousand hover moves over the left menu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target bench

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

# Each program runs from a folder of its own, as installed.
mkdir -p "$WORK/app"
cp "$root/build/Gui_Project/brindoll.exe" "$root/build/bench/bare_window.exe" "$root/build/bench/bench_hover.exe" "$WORK/app/"
wine "$root/build/bench/bench_startup.exe" "$(winepath -w "$WORK/app/bare_window.exe")" \
  "$(winepath -w "$WORK/app/brindoll.exe")" "${RUNS:-9}"
wine "$WORK/app/bench_hover.exe" | cat
