#!/usr/bin/env bash
# The built launcher in a fresh launcher folder: its window, no settings written, File -> Exit ends it with 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher folder"
stage_launcher "$dir"
start_launcher "$dir"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5

[ -z "$(find "$dir/Brannox" "$dir/Corvane" -mindepth 1)" ] || fail "start-up wrote settings"

xdotool windowfocus --sync "$win"
xdotool key --window "$win" alt+f
sleep 0.5
xdotool key x
wait_exit
[ "$E2E_STATUS" -eq 0 ] || fail "exit status $E2E_STATUS"
[ -z "$(find "$dir/Brannox" "$dir/Corvane" -mindepth 1)" ] || fail "exit wrote settings"
echo "PASS start_and_exit"
