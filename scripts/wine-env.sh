# Sourced by throwaway-prefix.sh and run.sh: a Wine prefix under $WORK, set up
# for the suite. Needs WORK set; defines start_wine_prefix, start_display,
# hold_desktop and stop_started (which stops, by process id, what these
# started).
#
# The prefix types z: (Wine's map of the host's root directory) as a network
# drive, so that nothing that cleans fixed drives can walk the host's files.
# `start_wine_prefix --host-root-drive` keeps Wine's own default there (a
# fixed Z:) and links a second letter, V:, to the host's root too, for the
# tests of how the program treats such drives: such a prefix must never run
# a search or a deletion.
export HOME=$WORK/home XDG_DATA_HOME=$WORK/home/.local/share XDG_CONFIG_HOME=$WORK/home/.config
export WINEPREFIX=$WORK/wineprefix WINEARCH=win64 WINEDEBUG=-all
# No crash dialog (a crashed test must fail), no desktop menus, no Mono/Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"

STARTED_PIDS=()

start_wine_prefix() {
  local drives='[HKEY_LOCAL_MACHINE\Software\Wine\Drives]
"z:"="network"'
  [ "${1:-}" = --host-root-drive ] && drives=
  mkdir -p "$XDG_DATA_HOME/Trash/files" "$XDG_DATA_HOME/Trash/info"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  cat >"$WORK/prefix.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"

$drives
REG
  wine regedit /S "$WORK/prefix.reg" >/dev/null 2>&1
  wineserver -w
  # A second letter for the host's root, made while no server runs: the
  # mount manager lists the drive letters it finds when it starts.
  [ "${1:-}" = --host-root-drive ] && ln -sfn / "$WINEPREFIX/dosdevices/v:"
  # One persistent server for the whole run: each program then starts fast.
  wineserver -p &
  STARTED_PIDS+=($!)
  wait "${STARTED_PIDS[-1]}" 2>/dev/null || true
  # Start the prefix's services (device drivers, desktop) now, with their
  # output away from any pipe: a service that inherits a test's output pipe
  # keeps it open and CTest then waits for it until its timeout.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}

# Starts the program that holds the prefix's desktop open until
# stop_started, with no pipe of any test (see tests/support/desktop), and
# waits until it holds it.
hold_desktop() {
  local ready="$WORK/desktop-held"
  wine "$1" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
  STARTED_PIDS+=($!)
  for _ in $(seq 200); do
    [ -e "$ready" ] && return
    sleep 0.05
  done
  echo "warning: the Wine desktop is not held; tests may start it themselves" >&2
}

# A virtual display, unless one is given and usable.
start_display() {
  local fdfile="$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  STARTED_PIDS+=($!)
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
}

stop_started() {
  wineserver -k >/dev/null 2>&1 || true
  for pid in "${STARTED_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${STARTED_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
