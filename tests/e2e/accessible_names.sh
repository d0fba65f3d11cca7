#!/usr/bin/env bash
# The running launcher as a screen reader reads it, from outside over AT-SPI: the engine tools, the
# path fields and the Browse buttons have their names, and no focusable object is nameless.
set -euo pipefail
# A private session bus, on which the accessibility bus is started on demand.
if [ -z "${OSTREL_A11Y_SESSION:-}" ]; then
    exec env OSTREL_A11Y_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.bash"
# tests/support/x11.bash keeps GTK off the accessibility bus; this test is about that bus.
unset NO_AT_BRIDGE

dir="$E2E_TMP/launcher folder"
stage_launcher "$dir"
start_launcher "$dir"
wait_window "Ostrel Engine Launcher - Brannox" >/dev/null
/usr/bin/python3 "$(dirname "$0")/read_accessible.py" "$LAUNCHER_PID" || fail "accessible names"
echo "PASS accessible_names"
