#!/usr/bin/env bash
# Browse under Wine: the Windows folder dialog, answered by typing the folder and choosing it; the
# folder is shown, and stored in Brannox.set as the system's ANSI path (Windows-1252 here: Wine's
# code page for an English or C locale), backslashes and all.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
# A name outside ASCII that the code page holds: stored as its one byte, not as UTF-8.
games="$WIN_TMP/games/Düster/ARENA2"
stage_launcher "$dir"
mkdir -p "$games"
title="Ostrel Engine Launcher - Brannox"
dialog="Select the Daggerfall ARENA2 path"

start_launcher "$dir"
wait_window "$title" >/dev/null
sleep 1
click_control "$title" Button Browse
# Wine 8's folder dialog titles itself "Select Folder": its SetOptions(FOS_PICKFOLDERS) replaces the
# title the toolkit set just before (Windows keeps it). Either title is the dialog.
for _ in $(seq 1 100); do
    shown "$dialog" && break
    if shown "Select Folder"; then
        dialog="Select Folder"
        break
    fi
    sleep 0.1
done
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
for label in "Select Folder" "&Select Folder" "Open" "&Open" "OK"; do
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
ansi=$(iconv -f UTF-8 -t WINDOWS-1252 <<<"$expected" | od -An -tx1 | tr -d ' \n')
stored=$(dd if="$dir/Brannox/Brannox.set" bs=1 skip=4 count=512 status=none | tr -d '\0' | od -An -tx1 | tr -d ' \n')
# The record's bytes against the code-page bytes, the closing newline iconv added left out.
[ "${stored}0a" = "$ansi" ] || fail "Brannox.set holds the bytes $stored, not ${ansi%0a}"
fields=$(inspect "$title" | awk -F'\t' '$1 == "control" && $2 == "Edit" { print $10 }')
grep -qxF "$expected" <<<"$fields" || fail "no path field shows $expected; the fields: $fields"
echo "PASS browse"
