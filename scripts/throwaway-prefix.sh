# Sourced by test.sh and benchmark.sh: a fresh Wine prefix and a virtual
# display in a temporary folder, both stopped and removed when the script ends.
# With HOST_ROOT_DRIVE=keep the prefix keeps Wine's default fixed Z: and adds
# V:, linked to the host's root too (see wine-env.sh): never run a search or a
# deletion there.
WORK=$(mktemp -d /tmp/brindoll-wine.XXXXXX)
export WORK
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
cleanup() {
  stop_started
  rm -rf "$WORK"
}
trap cleanup EXIT

start_display
if [ "${HOST_ROOT_DRIVE:-}" = keep ]; then
  start_wine_prefix --host-root-drive
else
  start_wine_prefix
fi
