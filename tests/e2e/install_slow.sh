#!/usr/bin/env bash
# "Install Game Data" driven with real input. From a slow source (every system call on the archive
# delayed by strace, as a scratched disc or a hung mount would be) the dialog answers a click on
# Cancel at once and nothing is left behind; from the same source unhindered, Install installs it and
# the Brannox data path is set and saved. Into a slow destination that holds files, the window
# answers while it is looked at, and the question comes before anything is written.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
command -v strace >/dev/null || fail "strace is not installed"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
home="$E2E_TMP/home"
mkdir -p "$home"
# Each system call on the archive waits a second: the two passes over it take minutes.
delay_us=1000000
# "Install..." sits under "Find..." (9 pixels right of Browse, 80 wide; both 34 high), 5 below it.
INSTALL_X=$((TAB_X + 440 + 80 + 9 + 20)) INSTALL_Y=$((BROWSE_DATA_Y + 34 + 5))
# The dialog's Cancel: the bottom right corner of the 640 x 400 dialog, inside an 8-pixel margin.
CANCEL_X=$((640 - 8 - 20)) CANCEL_Y=$((400 - 8 - 12))
WIN=

install_dialog() {
    xdotool search --onlyvisible --pid "$LAUNCHER_PID" --name '^Install Game Data$' 2>/dev/null | grep -vx "$WIN" | head -n1
}
dialog_shown() { [ -n "$(install_dialog)" ]; }
dialog_gone() { ! dialog_shown; }
path_saved() { grep -qa "$home/Games/Brannox/DAGGER/ARENA2" "$dir/Brannox/Brannox.set" 2>/dev/null; }

# The game's files in a plain tar, with a 4 MB file so that it takes many reads.
src="$E2E_TMP/source"
mkdir -p "$src/DAGGER/ARENA2"
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do echo data >"$src/DAGGER/ARENA2/$name"; done
truncate -s 1796142 "$src/DAGGER/Fall.exe"
printf Ruby | dd of="$src/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
head -c 4000000 /dev/urandom >"$src/DAGGER/ARENA2/BIG.DAT"
archive="$E2E_TMP/game.tar"
tar -C "$src" -cf "$archive" DAGGER

open_dialog() {
    start_launcher "$dir" HOME="$home" ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
    WIN=$(wait_window "Ostrel Engine Launcher - Brannox")
    sleep 0.5
}

start_install() {
    click "$WIN" "$INSTALL_X" "$INSTALL_Y"
    [ "$(waited_ms "$(now_ms)" 10 dialog_shown)" -lt 10000 ] || fail "no Install Game Data dialog"
    local dialog
    dialog=$(install_dialog)
    sleep 0.5
    # The dialog opens with the focus on the source field; typed through XTest into the focused
    # window, then a click on Install (left of Cancel; each about 85 wide, 8 apart).
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool type --delay 5 "$archive"
    sleep 0.3
    xdotool mousemove --window "$dialog" $((640 - 8 - 85 - 8 - 45)) "$CANCEL_Y" click 1
}


# 1. Slow: Cancel answers at once, and the install takes back all it wrote.
open_dialog
slow_path "$archive" "$delay_us"
start_install
dialog=$(install_dialog)
sleep 3
dialog_shown || fail "the dialog closed by itself"
start=$(now_ms)
xdotool mousemove --window "$dialog" "$CANCEL_X" "$CANCEL_Y" click 1
took=$(waited_ms "$start" 10 dialog_gone)
# Cancel ends the dialog once the install has taken back its files: after the read under way and
# the close of the source, each held a second here.
[ "$took" -lt 6000 ] || fail "Cancel took ${took} ms"
echo "slow source: Cancel answered in ${took} ms"
[ ! -e "$home/Games/Brannox" ] || fail "the cancelled install left $(find "$home/Games" | head)"
[ ! -e "$home/Games" ] || fail "the cancelled install left $home/Games"
stop_strace
stop_launcher

# 2. Unhindered: Install installs, the data path is set and saved.
open_dialog
start_install
took=$(waited_ms "$(now_ms)" 30 path_saved)
[ "$took" -lt 30000 ] || fail "the install did not set the data path"
echo "install set the data path in ${took} ms"
[ -f "$home/Games/Brannox/DAGGER/ARENA2/BIG.DAT" ] || fail "BIG.DAT was not installed"
cmp -s "$src/DAGGER/ARENA2/BIG.DAT" "$home/Games/Brannox/DAGGER/ARENA2/BIG.DAT" || fail "BIG.DAT differs"
dialog=$(install_dialog)
[ -n "$dialog" ] || fail "the dialog closed by itself"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape
[ "$(waited_ms "$(now_ms)" 5 dialog_gone)" -lt 5000 ] || fail "Escape did not close the dialog"
stop_launcher

# 3. A slow destination that holds files (the install above, and one of the player's): looking at
# it (each system call on it held 1.5 s: some 12 s in all) is off the UI thread.
dest="$home/Games/Brannox"
echo "the player's" >"$dest/keep.txt"
listing() { find "$dest" -printf '%P %s %T@\n' | sort; }
before=$(listing)
delay_us=1500000
one_dialog() { ! two_dialogs; }
two_dialogs() { [ "$(xdotool search --onlyvisible --pid "$LAUNCHER_PID" --name '^Install Game Data$' 2>/dev/null | grep -cvx "$WIN")" -ge 2 ]; }

# 3a. Cancel a second after Install: the dialog closes at once, nothing is asked or written, and the
# launcher still ends at once with the look still held up.
open_dialog
slow_path "$dest" "$delay_us"
start_install
dialog=$(install_dialog)
sleep 1
start=$(now_ms)
xdotool mousemove --window "$dialog" "$CANCEL_X" "$CANCEL_Y" click 1
took=$(waited_ms "$start" 10 dialog_gone)
[ "$took" -lt 1500 ] || fail "Cancel while the destination was looked at took ${took} ms"
echo "slow destination: Cancel answered in ${took} ms"
[ "$(listing)" = "$before" ] || fail "the destination changed: $(diff <(echo "$before") <(listing))"
start=$(now_ms)
stop_launcher
took=$(($(now_ms) - start))
[ "$took" -lt 3000 ] || fail "the launcher took ${took} ms to end"
stop_strace

# 3b. The question comes once the destination has been looked at (not before: the look takes over
# 3 s here); No, the default, writes nothing.
open_dialog
slow_path "$dest" "$delay_us"
start_install
start=$(now_ms)
dialog=$(install_dialog)
took=$(waited_ms "$start" 30 two_dialogs)
[ "$took" -lt 30000 ] || fail "no question about the folder with files"
[ "$took" -ge 3000 ] || fail "the question came after ${took} ms, before the destination was looked at"
echo "slow destination: the question came after ${took} ms"
question=$(xdotool search --onlyvisible --pid "$LAUNCHER_PID" --name '^Install Game Data$' | grep -vx "$WIN" | grep -vx "$dialog" | head -n1)
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
[ "$(waited_ms "$(now_ms)" 5 one_dialog)" -lt 5000 ] || fail "the question did not close"
sleep 1
[ "$(listing)" = "$before" ] || fail "No wrote into the destination: $(diff <(echo "$before") <(listing))"
stop_strace
stop_launcher
echo "PASS install_slow"
