#!/usr/bin/env bash
# A current directory that cannot be read (removed under the launcher): an ERROR box says why,
# and the launcher ends with a non-zero status instead of building a window on no folder.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

gone="$E2E_TMP/gone"
mkdir -p "$gone"
(cd "$gone" && rmdir "$gone" && exec "$E2E_LAUNCHER") &
LAUNCHER_PID=$!

box=$(wait_window "ERROR")
sleep 0.3
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit
[ "$E2E_STATUS" -ne 0 ] || fail "the launcher ended with status 0"
echo "PASS unreadable_cwd (status $E2E_STATUS)"
