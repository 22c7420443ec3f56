#!/usr/bin/env bash
# Builds brindoll.exe and starts it under Wine. With no display, it runs on a
# virtual one and saves a screenshot (build/screenshot.png) after a few
# seconds. The Wine prefix is kept in build/run/wineprefix between runs (its
# home folder beside it, in build/run/home).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target brindoll vesk lomarin

WORK="$root/build/run"
mkdir -p "$WORK"
export WORK
source "$root/scripts/wine-env.sh"
trap stop_started EXIT

if [ -z "${DISPLAY:-}" ]; then
  start_display
  headless=1
fi
[ -f "$WINEPREFIX/system.reg" ] || start_wine_prefix

app="$root/build/Gui_Project"
cp -f "$root/build/vesk/vesk.dll" "$app/"   # lomarin.exe is built there

if [ -n "${headless:-}" ]; then
  wine "$app/brindoll.exe" &
  app_pid=$!
  sleep "${SCREENSHOT_AFTER:-8}"
  xwd -root -silent | convert xwd:- "$root/build/screenshot.png"
  echo "run: screenshot saved to build/screenshot.png"
  kill "$app_pid" 2>/dev/null || true
else
  wine "$app/brindoll.exe"
fi
