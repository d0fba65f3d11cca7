#!/usr/bin/env bash
# The real folder chooser behind Browse, by keys alone, with GTK's default settings: it opens where a
# folder can be chosen (the field's folder, else the home folder; after a choice, the folder chosen
# last; never "Recent", where Open is greyed), a folder typed after Ctrl+L is chosen by Enter, and a
# folder whose name is not UTF-8 is stored as the file system's bytes.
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
echo "PASS folder_chooser"
