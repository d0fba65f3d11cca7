#!/usr/bin/env bash
# "Install..." under Wine: a zip holding the Brannox data, typed into "Install Game Data" with a
# destination, installs there and the data path is set and stored as the system's ANSI path; a
# store's setup .exe is not unpacked on Windows, and the dialog says what to do instead.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
title="Ostrel Engine Launcher - Brannox"
dialog="Install Game Data"
game="$WIN_TMP/game"
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do
    mkdir -p "$game/DAGGER/ARENA2" && echo data >"$game/DAGGER/ARENA2/$name"
done
truncate -s 1796142 "$game/DAGGER/Fall.exe"
printf 'Ruby' | dd of="$game/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
(cd "$game" && python3 -c 'import sys, zipfile, os
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for root, _, files in os.walk("DAGGER"):
        for f in files: z.write(os.path.join(root, f))' "$WIN_TMP/game.zip")
printf 'MZ not a setup program' >"$WIN_TMP/setup_game.exe"
into="$WIN_TMP/Games/Brannox"

# outcome: the dialog's outcome text, its lines joined.
outcome() {
    inspect "$dialog" | tr '\n' ' '
}

# install SOURCE: types SOURCE and the destination into the dialog and presses Install.
install() {
    # The focus starts in the source field; the destination is three Tab stops on (File..., Folder...).
    xdotool key ctrl+a
    xdotool type --delay 30 "$(winpath "$1")"
    xdotool key Tab Tab Tab ctrl+a
    xdotool type --delay 30 "$(winpath "$into")"
    sleep 0.5
    click_control "$dialog" Button Install
}

start_launcher "$dir"
wait_window "$title" >/dev/null
sleep 1
click_control "$title" Button "Install..."
wait_window "$dialog" >/dev/null
sleep 2

install "$WIN_TMP/setup_game.exe"
for _ in $(seq 1 100); do
    outcome | grep -qF "Setup programs are not unpacked on Windows" && break
    sleep 0.2
done
outcome | grep -qF "Setup programs are not unpacked on Windows" || fail "the setup program: $(outcome)"
[ ! -e "$into" ] || fail "the setup program left $(find "$WIN_TMP/Games")"

# Back into the source field, the dialog's first field.
at=$(inspect "$dialog" | awk -F'\t' '$1 == "control" && $2 == "Edit" && $8 == 1 && !done { print int($4 + $6 / 2), int($5 + $7 / 2); done = 1 }')
[ -n "$at" ] || fail "the dialog has no field: $(inspect "$dialog")"
# shellcheck disable=SC2086
xdotool mousemove $at
sleep 0.5
xdotool click 1
sleep 0.3
install "$WIN_TMP/game.zip"
expected="$(winpath "$into")\\DAGGER\\ARENA2"
ansi=$(iconv -f UTF-8 -t WINDOWS-1252 <<<"$expected" | od -An -tx1 | tr -d ' \n')
stored() { dd if="$dir/Brannox/Brannox.set" bs=1 skip=4 count=512 status=none 2>/dev/null | tr -d '\0' | od -An -tx1 | tr -d ' \n'; }
for _ in $(seq 1 300); do
    [ "$(stored)0a" = "$ansi" ] && break
    sleep 0.1
done
[ "$(stored)0a" = "$ansi" ] || fail "Brannox.set holds $(stored), not ${ansi%0a}; the dialog: $(outcome)"
cmp -s "$game/DAGGER/Fall.exe" "$into/DAGGER/Fall.exe" || fail "Fall.exe was not installed whole"
outcome | grep -qF "is now the game data path" || fail "the dialog: $(outcome)"
echo "PASS install"
