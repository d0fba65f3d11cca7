#!/usr/bin/env bash
# The real folder chooser behind Browse, by keys alone, with GTK's default settings: it opens where a
# folder can be chosen (the field's folder, else the home folder; after a choice, the folder chosen
# last; never "Recent", where Open is greyed), a folder typed after Ctrl+L is chosen by Enter, and a
# folder whose name is not UTF-8 is stored as the file system's bytes. The same for the "Install Game
# Data" dialog's File... and Browse: a file in a folder named in Latin-1 is installed into a folder
# named in Latin-1, both as the file system's bytes.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
home="$E2E_TMP/home"
typed="$E2E_TMP/games/typed here"
latin="$E2E_TMP/latin"
mkdir -p "$home" "$typed" "$latin/caf"$'\xe9'
set_file="$dir/Corvane/Corvane.set"
title="Select the Dark Forces path"

# expect_stored FOLDER WHAT: Corvane.set holds FOLDER's bytes, then zeros.
expect_stored() {
    local expected
    expected=$(mktemp)
    { printf '%s' "$1"; head -c $((260 - $(printf '%s' "$1" | wc -c))) /dev/zero; } >"$expected"
    for _ in $(seq 1 30); do cmp -s "$expected" "$set_file" && break; sleep 0.1; done
    cmp -s "$expected" "$set_file" ||
        fail "$2: Corvane.set holds $(tr -d '\000' <"$set_file" | od -An -c | tr -s ' ' | head -c 300)"
    rm -f "$expected"
}

# chooser: the id of the open folder chooser, once it is up and has the keyboard.
chooser() {
    local id=
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no folder chooser titled '$title'"
    xdotool windowfocus --sync "$id"
    sleep 0.5 # the chooser loads its folder
    echo "$id"
}

# wait_closed WHAT: the chooser has gone.
wait_closed() {
    for _ in $(seq 1 30); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "$1: the folder chooser is still open"
}

# open_now WHAT: Open at once (Alt+O), choosing the folder the chooser opened at.
open_now() {
    local id
    id=$(chooser)
    xdotool key --window "$id" alt+o
    wait_closed "$1"
}

browse() {
    click "$win" "$BROWSE_DATA_X" "$BROWSE_DATA_Y"
}

start_launcher "$dir" HOME="$home"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
select_engine "$win" corvane
wait_window "Ostrel Engine Launcher - Corvane" >/dev/null

# No folder in the field: the home folder.
browse
open_now "first Browse, empty field"
expect_stored "$home" "first Browse, empty field"

# Ctrl+L, a typed folder, Enter: that folder, with no other key first.
browse
id=$(chooser)
xdotool keydown ctrl+l
sleep 0.2
xdotool keyup l ctrl
xdotool type --delay 20 "$typed/"
xdotool key --window "$id" Return
wait_closed "typed folder"
expect_stored "$typed" "typed folder"

# Reopened: at the folder chosen last.
browse
open_now "second Browse"
expect_stored "$typed" "second Browse"
stop_launcher

# A field holding a folder that exists: the chooser opens there. Its one folder, named in Latin-1,
# is picked from the list by keys and stored byte for byte.
printf '%s' "$latin" >"$set_file"
truncate -s 260 "$set_file"
start_launcher "$dir" HOME="$home"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
select_engine "$win" corvane
wait_window "Ostrel Engine Launcher - Corvane" >/dev/null
browse
id=$(chooser)
xdotool key --window "$id" Down
sleep 0.3
xdotool key --window "$id" alt+o
wait_closed "Latin-1 folder"
expect_stored "$latin/caf"$'\xe9' "Latin-1 folder"
stop_launcher

# The game's files in a tar inside a Latin-1 folder; the destination a Latin-1 folder too.
game="$E2E_TMP/game"
mkdir -p "$game/DAGGER/ARENA2"
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do echo data >"$game/DAGGER/ARENA2/$name"; done
truncate -s 1796142 "$game/DAGGER/Fall.exe"
printf Ruby | dd of="$game/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
owned="$E2E_TMP/owned"
into="$E2E_TMP/into"
mkdir -p "$owned/caf"$'\xe9' "$into/caf"$'\xe9'
tar -C "$game" -cf "$owned/caf"$'\xe9'/game.tar DAGGER
installed="$into/caf"$'\xe9'/DAGGER/ARENA2
brannox_set="$dir/Brannox/Brannox.set"
stored_installed() { LC_ALL=C grep -qaF "$installed" "$brannox_set" 2>/dev/null; }

start_launcher "$dir" HOME="$home"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
# "Install..." sits under "Find..." (9 pixels right of Browse, 80 wide; both 34 high), 5 below it.
click "$win" $((TAB_X + 440 + 80 + 9 + 20)) $((BROWSE_DATA_Y + 34 + 5))
dialog=$(wait_window "Install Game Data")
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# The source field has the focus: the folder to start in, then Tab to File... and Space.
xdotool type --delay 5 "$owned"
xdotool key Tab space
title="Choose the archive or disc image to install from"
id=$(chooser)
xdotool key --window "$id" Down Return # into the Latin-1 folder
sleep 0.5
xdotool key --window "$id" Down
sleep 0.3
xdotool key --window "$id" alt+o
wait_closed "Latin-1 source"
# Back on File...: Tab, Tab to the destination field; the folder to start in, then Tab to Browse.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Tab Tab ctrl+a
xdotool type --delay 5 "$into"
xdotool key Tab space
title="Choose the folder to install into"
id=$(chooser)
xdotool key --window "$id" Down
sleep 0.3
xdotool key --window "$id" alt+o
wait_closed "Latin-1 destination"
# Install: left of Cancel in the dialog's bottom right corner (each about 85 wide, 8 apart).
xdotool mousemove --window "$dialog" $((640 - 8 - 85 - 8 - 45)) $((400 - 8 - 12)) click 1
for _ in $(seq 1 100); do stored_installed && break; sleep 0.1; done
stored_installed || fail "Brannox.set does not hold the installed folder's bytes: $(tr -d '\000' <"$brannox_set" | od -An -c | head -c 400)"
[ -f "$installed/MAPS.BSA" ] || fail "nothing installed into the Latin-1 folder: $(find "$E2E_TMP/into" | head)"
stop_launcher
echo "PASS folder_chooser"
