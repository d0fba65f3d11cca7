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

# Complete data, names in the games' own case, Fall.exe 213 ("Ruby" at 1796138).
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do
    mkdir -p "$games/DAGGER/ARENA2" && echo data >"$games/DAGGER/ARENA2/$name"
done
truncate -s 1796142 "$games/DAGGER/Fall.exe"
printf 'Ruby' | dd of="$games/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
data=$(winpath "$games/DAGGER/ARENA2")
{ printf '\001\000\000\000%s' "$data"; } >"$dir/Brannox/Brannox.set"
truncate -s 528 "$dir/Brannox/Brannox.set"
printf '\003\012\040\000\040\003\130\002\074' | dd of="$dir/Brannox/Brannox.set" bs=1 seek=516 conv=notrunc status=none

# The engine and OpenAL beside the launcher, OpenAL on its null back end (no sound card here).
cp "$ENGINES_DIR/Brannox.exe" "$dir/"
cp "$OPENAL_DLL" "$dir/"
printf '[general]\ndrivers = null\n' >"$dir/alsoft.ini"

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
