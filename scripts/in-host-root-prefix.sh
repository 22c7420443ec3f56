#!/usr/bin/env bash
# Runs a test program under Wine in a throwaway prefix of its own that keeps
# Wine's default Z: (the host's root directory, a fixed drive), for the tests
# of how the program treats that drive. The program must never search or
# delete: Z: there is the whole machine. Arguments: the program, then its own.
set -euo pipefail
HOST_ROOT_DRIVE=keep
source "$(dirname "$0")/throwaway-prefix.sh"
wine "$@"
