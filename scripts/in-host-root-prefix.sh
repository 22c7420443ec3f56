#!/usr/bin/env bash
# Runs a test program under Wine in a throwaway prefix of its own that keeps
# Wine's default Z: (the host's root directory, a fixed drive) and adds V:,
# a second letter linked to the host's root, for the tests of how the program
# treats such drives. The program must never search or delete: Z: and V:
# there are the whole machine. Arguments: the program, then its own.
set -euo pipefail
HOST_ROOT_DRIVE=keep
source "$(dirname "$0")/throwaway-prefix.sh"
wine "$@"
