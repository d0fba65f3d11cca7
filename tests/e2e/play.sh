#!/usr/bin/env bash
# Play with complete game data starts only the selected engine from the launcher folder and ends the
# launcher with 0; with the engine gone, Play shows the "ERROR" box and the launcher stays open.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"

# Awkward names on purpose: the launcher and the checks must treat paths as plain bytes.
dir="$E2E_TMP/launcher folder 'q' \$x;y é"
games="$E2E_TMP/game data \"g\" \$z;é"
record="$E2E_TMP/record"
stage_launcher "$dir"
mkdir -p "$record"

# Fake engines beside the launcher (and beside the settings folders Brannox/ and Corvane/): each
# writes its working directory, argument count and arguments to $OSTREL_E2E_RECORD/<name>.
for engine in brannox corvane; do
    cat >"$dir/$engine" <<EOF
#!/bin/sh
{ pwd -P; printf '%s\n' "\$#" "\$@"; } >"\$OSTREL_E2E_RECORD/$engine.tmp" &&
    mv "\$OSTREL_E2E_RECORD/$engine.tmp" "\$OSTREL_E2E_RECORD/$engine"
EOF
    chmod 755 "$dir/$engine"
done

# Complete game data, with the files in the case the games ship them and the version marker
# "Ruby" at offset 1796138 of Fall.exe.
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do
    mkdir -p "$games/DAGGER/ARENA2" && echo data >"$games/DAGGER/ARENA2/$name"
done
truncate -s 1796142 "$games/DAGGER/Fall.exe"
printf 'Ruby' | dd of="$games/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
for name in SOUNDS.GOB DARK.GOB TEXTURES.GOB SPRITES.GOB LFD/BRIEF1.LFD; do
    mkdir -p "$games/DARK/LFD" && echo data >"$games/DARK/$name"
done

# Settings that point at the data: Brannox.set is the header 1, the data path at offset 4, and
# the default options from offset 516 (filter 3, 10, flags 0x0020, 800 x 600 at 60 Hz);
# Corvane.set is the data path alone. Both zero-filled to their sizes.
{ printf '\001\000\000\000%s' "$games/DAGGER/ARENA2"; } >"$dir/Brannox/Brannox.set"
truncate -s 528 "$dir/Brannox/Brannox.set"
printf '\003\012\040\000\040\003\130\002\074' | dd of="$dir/Brannox/Brannox.set" bs=1 seek=516 conv=notrunc status=none
printf '%s' "$games/DARK" >"$dir/Corvane/Corvane.set"
truncate -s 260 "$dir/Corvane/Corvane.set"

shown() { xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name "^$1\$" >/dev/null 2>&1; }

wait_record() {
    for _ in $(seq 1 100); do
        [ -e "$record/$1" ] && return 0
        sleep 0.1
    done
    fail "the engine $1 did not run"
}

# play ENGINE: presses Play on ENGINE's page and expects that engine, and only it, to start.
play() {
    local engine=$1 other=$2 win status
    rm -f "$record"/*
    start_launcher "$dir" ALSOFT_DRIVERS=null OSTREL_E2E_RECORD="$record"
    win=$(wait_window "Ostrel Engine Launcher - Brannox")
    sleep 0.5
    if [ "$engine" = corvane ]; then
        select_engine "$win" corvane
        wait_window "Ostrel Engine Launcher - Corvane" >/dev/null
    fi
    click "$win" "$PLAY_X" "$PLAY_Y"
    wait_exit
    status=$E2E_STATUS
    [ "$status" -eq 0 ] || fail "Play on $engine: the launcher ended with $status"
    wait_record "$engine"
    [ "$(cat "$record/$engine")" = "$(cd "$dir" && pwd -P)"$'\n'0 ] ||
        fail "Play on $engine: the engine ran with: $(cat "$record/$engine")"
    [ ! -e "$record/$other" ] || fail "Play on $engine also started $other"
}

play brannox corvane
play corvane brannox

# The engine file removed: every check passes, the start fails, and the launcher stays open.
rm "$dir/brannox"
rm -f "$record"/*
start_launcher "$dir" ALSOFT_DRIVERS=null OSTREL_E2E_RECORD="$record" PATH=/usr/bin:/bin
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
click "$win" "$PLAY_X" "$PLAY_Y"
box=$(wait_window "ERROR")
sleep 0.5
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended although the engine did not start"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 1 50); do
    shown ERROR || break
    sleep 0.1
done
! shown ERROR || fail "the ERROR box did not close"
sleep 0.5
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended after the ERROR box"
shown "Ostrel Engine Launcher - Brannox" || fail "the launcher window is gone"
[ -z "$(ls -A "$record")" ] || fail "something started: $(ls -A "$record")"
echo "PASS play"
