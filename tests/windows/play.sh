#!/usr/bin/env bash
# Play under Wine: with the default data path (C:\Dagger\Arena2, a real Windows path that is not
# there) the ERROR box names the missing file and the launcher stays; with complete data, OpenAL32.dll
# beside the launcher and every check passing, Play starts "Brannox.exe" by its bare name, in the
# launcher's current directory, and the launcher ends.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher folder"
games="$WIN_TMP/games"
record="$WIN_TMP/record"
stage_launcher "$dir"
mkdir -p "$record"
title="Ostrel Engine Launcher - Brannox"

start_launcher "$dir"
wait_window "$title" >/dev/null
sleep 1
click_control "$title" Button Play
wait_window ERROR >/dev/null
text=$(box_text)
expected='Cannot find the file: MAPS.BSA at the path specified [C:\Dagger\Arena2\MAPS.BSA]'
[ "$text" = "$expected" ] || fail "the ERROR box says: $text"
close_box
sleep 0.5
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended after the ERROR box"
stop_launcher

ready_to_play "$dir" "$games"

start_launcher "$dir" OSTREL_TEST_RECORD="$(winpath "$record")"
wait_window "$title" >/dev/null
sleep 1
click_control "$title" Button Play
wait_exit
[ "$LAUNCHER_STATUS" -eq 0 ] || fail "the launcher ended with $LAUNCHER_STATUS"
for _ in $(seq 1 100); do
    [ -e "$record/Brannox.txt" ] && break
    sleep 0.1
done
[ -e "$record/Brannox.txt" ] || fail "Brannox.exe did not run"
started=$(tr -d '\r' <"$record/Brannox.txt")
[ "$started" = "$(winpath "$dir")"$'\n'"Brannox.exe" ] || fail "the engine ran with: $started"
echo "PASS play"
