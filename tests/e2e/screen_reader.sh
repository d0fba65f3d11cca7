#!/usr/bin/env bash
# What a screen reader reads while the launcher is worked with clicks and keys, from outside over
# AT-SPI (read_screen_reader.py): labels, the shown engine and tab, Tab order, the Find window.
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
# A small home, so that Find ends soon, with one Brannox data folder in it.
home="$E2E_TMP/home"
data="$home/games/DAGGER/ARENA2"
mkdir -p "$data"
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do printf x >"$data/$name"; done
start_launcher "$dir" HOME="$home"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
/usr/bin/python3 "$(dirname "$0")/read_screen_reader.py" "$LAUNCHER_PID" "$win" "$dir" "$data" || fail "screen reader"
echo "PASS screen_reader"
