#!/usr/bin/env bash
# Browse under Wine: the Windows folder dialog, answered by typing the folder and choosing it; the
# folder is shown, and stored in Brannox.set as the system's ANSI path, backslashes and all.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
games="$WIN_TMP/games/DAGGER/ARENA2"
stage_launcher "$dir"
mkdir -p "$games"
title="Ostrel Engine Launcher - Brannox"
dialog="Select the Daggerfall ARENA2 path"

start_launcher "$dir"
wait_window "$title" >/dev/null
sleep 1
click_control "$title" Button Browse
wait_window "$dialog" >/dev/null
sleep 2

# The dialog's name field: the folder typed there and Enter opens it; the dialog's own button then
# chooses the folder it shows.
at=$(inspect "$dialog" | awk -F'\t' '$1 == "control" && $2 == "Edit" && $8 == 1 && !done { print int($4 + $6 / 2), int($5 + $7 / 2); done = 1 }')
[ -n "$at" ] || fail "the folder dialog has no name field: $(inspect "$dialog")"
# shellcheck disable=SC2086
xdotool mousemove $at
sleep 0.5
xdotool click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 30 "$(winpath "$games")"
xdotool key Return
sleep 2
for label in "Select Folder" "Open" "OK"; do
    shown "$dialog" || break
    if [ -n "$(centre_of "$dialog" Button "$label")" ]; then
        click_control "$dialog" Button "$label"
        sleep 1
    fi
done
for _ in $(seq 1 50); do
    shown "$dialog" || break
    sleep 0.1
done
shown "$dialog" && fail "the folder dialog did not close: $(inspect "$dialog")"

for _ in $(seq 1 50); do
    [ -e "$dir/Brannox/Brannox.set" ] && break
    sleep 0.1
done
expected=$(winpath "$games")
stored=$(dd if="$dir/Brannox/Brannox.set" bs=1 skip=4 count=512 status=none | tr -d '\0')
[ "$stored" = "$expected" ] || fail "Brannox.set holds '$stored', not '$expected'"
inspect "$title" | awk -F'\t' -v path="$expected" '$1 == "control" && $2 == "Edit" && $10 == path { found = 1 }
    END { exit !found }' || fail "the data path field does not show $expected"
echo "PASS browse"
