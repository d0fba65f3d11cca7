#!/usr/bin/env bash
# One launcher per launcher folder: a second start in the same folder raises the first window and
# ends with 0 having touched no file; another folder runs its own; a killed launcher's lock and a
# stopped launcher do not keep a new start from showing its window. The runtime folder's path is
# long enough that no socket file below it could be named (108 bytes or more).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"

export XDG_RUNTIME_DIR="$E2E_TMP/runtime/$(printf 'long-runtime-folder-%.0s' 1 2 3 4 5 6)"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
[ ${#XDG_RUNTIME_DIR} -ge 108 ] || fail "the runtime folder's path is too short for this test"
title="Ostrel Engine Launcher - Brannox"
first="$E2E_TMP/first"
other="$E2E_TMP/other"
stage_launcher "$first"
stage_launcher "$other"
printf 'mine' >"$first/Brannox/Brannox.set"

others=()
cleanup_others() {
    for pid in "${others[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap 'cleanup_others; e2e_cleanup' EXIT

# stacking_place WINDOW: its place among the root window's children, counted from the bottom
# (there is no window manager, so the launchers' windows are the root's own children; xwininfo
# lists them top first).
stacking_place() {
    xwininfo -root -children | tac | awk -v w="$(printf '0x%x' "$1")" '$1 ~ /^0x/ { n++; if ($1 == w) print n }'
}

# Everything of the folder a start could touch: names, sizes, modes and times.
snapshot() {
    find "$1" -printf '%P %y %s %m %T@ %C@\n' | sort
}

start_launcher "$first"
first_pid=$LAUNCHER_PID
others+=("$first_pid")
first_win=$(wait_window "$title")
start_launcher "$other"
others+=("$LAUNCHER_PID")
other_win=$(wait_window "$title")
[ "$(stacking_place "$first_win")" -lt "$(stacking_place "$other_win")" ] ||
    fail "the other folder's launcher should have opened above the first"
echo "ok another folder runs its own launcher"

before=$(snapshot "$first")
status=0
(cd "$first" && exec timeout 20 ./ostrel-launcher) || status=$?
[ "$status" -eq 0 ] || fail "a second start in the same folder ended with $status"
for _ in $(seq 1 50); do
    [ "$(stacking_place "$first_win")" -gt "$(stacking_place "$other_win")" ] && break
    sleep 0.1
done
[ "$(stacking_place "$first_win")" -gt "$(stacking_place "$other_win")" ] ||
    fail "the first launcher's window was not raised"
[ "$(snapshot "$first")" = "$before" ] || fail "the second start touched the launcher folder"
LAUNCHER_PID=$first_pid
[ "$(visible_windows)" -eq 1 ] || fail "the first launcher shows more than its window"
echo "ok a second start raises the first window and ends with 0"

# A launcher that ends normally leaves nothing but its lock file (kept on purpose, docs/design.md).
LAUNCHER_PID=${others[1]}
xdotool windowfocus --sync "$other_win" 2>/dev/null || true
xdotool key --window "$other_win" --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x
wait_exit
[ "$E2E_STATUS" -eq 0 ] || fail "File > Exit ended the launcher with $E2E_STATUS"
left=$(find "$XDG_RUNTIME_DIR/ostrel-launcher" -mindepth 1 ! -name '*.lock')
[ -z "$left" ] || fail "left in the runtime folder: $left"
echo "ok a launcher that ends leaves only its lock file"

kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
start_launcher "$first"
others+=("$LAUNCHER_PID")
wait_window "$title" >/dev/null
echo "ok the lock of a killed launcher does not block"

kill -STOP "$LAUNCHER_PID"
start_launcher "$first"
others+=("$LAUNCHER_PID")
wait_window "$title" >/dev/null
echo "ok a stopped launcher does not block"
echo "PASS one_per_folder"
