#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine, in a fresh throwaway prefix with
# a virtual display. `scripts/benchmark.sh scan` runs the scan engine's (the
# engine's times against bare walks), `scripts/benchmark.sh window` the main
# window's (start-up against a bare Win32 program, a thousand hover moves),
# `scripts/benchmark.sh backup` the repair's and the restore's (against bare
# registry and file loops), `scripts/benchmark.sh shred` the shredder's
# (against a bare loop), `scripts/benchmark.sh wipe` the cache wipe's
# (against a bare delete loop), `scripts/benchmark.sh liveupdate` the live
# update's transfer of a 50 MB package (against a bare WinINet loop),
# `scripts/benchmark.sh info` the
# system-information window's loading (against the bare sequence of its
# calls), `scripts/benchmark.sh cleaner` the history cleaner's (its search
# against a bare walk, its deletion against a bare loop); no argument runs them all. The scan benchmark
# takes the best of BENCH_RUNS runs (3 by default; more for the quicker ones)
# and, with BENCH_PROFILE=1, adds a profile by system call.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target benchmarks hold_desktop

source "$root/scripts/throwaway-prefix.sh"
hold_desktop "$root/build/tests/hold_desktop.exe"

bin="$root/build/benchmarks"
if [ "$which" = all ] || [ "$which" = window ]; then
  # Each program runs from a folder of its own, as installed.
  mkdir -p "$WORK/app"
  cp "$root/build/Gui_Project/brindoll.exe" "$bin/bare_window.exe" "$bin/bench_hover.exe" "$WORK/app/"
  wine "$bin/bench_startup.exe" "$(winepath -w "$WORK/app/bare_window.exe")" \
    "$(winepath -w "$WORK/app/brindoll.exe")" "${RUNS:-9}"
  wine "$bin/bench_startup_profile.exe" | cat
  wine "$WORK/app/bench_hover.exe" | cat
fi
if [ "$which" = all ] || [ "$which" = scan ]; then
  wine "$bin/scan_benchmark.exe"
fi
if [ "$which" = all ] || [ "$which" = backup ]; then
  wine "$bin/backup_benchmark.exe"
fi
if [ "$which" = all ] || [ "$which" = shred ]; then
  wine "$bin/shred_benchmark.exe"
fi
if [ "$which" = all ] || [ "$which" = wipe ]; then
  wine "$bin/wipe_benchmark.exe"
fi
if [ "$which" = all ] || [ "$which" = liveupdate ]; then
  wine "$bin/liveupdate_benchmark.exe"
fi
if [ "$which" = all ] || [ "$which" = info ]; then
  wine "$bin/info_benchmark.exe" | cat
fi
if [ "$which" = all ] || [ "$which" = cleaner ]; then
  wine "$bin/cleaner_benchmark.exe"
fi
# `scripts/benchmark.sh restorelist`: a backup of 2,500 and 5,000 rows loaded
# into the scan window in restore mode, against a bare list-view fill of the
# same rows with redraw off; `scripts/benchmark.sh exclusionlist`: the history
# cleaner opened with a vb.log of 2,500 and 5,000 exclusions, against its
# first view made with bare calls around a bare list-box fill (and, for the
# list alone, a bare window with the filled list box only).
if [ "$which" = all ] || [ "$which" = restorelist ]; then
  wine "$bin/lists_benchmark.exe" restore ${LIST_SIZES:-2500 5000}
fi
if [ "$which" = all ] || [ "$which" = exclusionlist ]; then
  wine "$bin/lists_benchmark.exe" exclusions ${LIST_SIZES:-2500 5000}
fi
# `scripts/benchmark.sh oneclick`: the one-click run against the scan window's
# runs plus the history cleaner's search of the same fixtures (BENCH_RUNS,
# BENCH_PROFILE as for the scan benchmark).
if [ "$which" = all ] || [ "$which" = oneclick ]; then
  wine "$bin/oneclick_benchmark.exe"
fi
