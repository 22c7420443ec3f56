# Sourced by test.sh and benchmark.sh: a fresh Wine prefix and a virtual
# display in a temporary folder, both stopped and removed when the script ends.
WORK=$(mktemp -d /tmp/brindoll-wine.XXXXXX)
export WORK
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
cleanup() {
  stop_started
  rm -rf "$WORK"
}
trap cleanup EXIT

start_display
start_wine_prefix
