#!/usr/bin/env bash
# One launcher per folder whatever another local user squats: the user nobody makes the shared
# /tmp/ostrel-launcher-<uid> first (XDG_RUNTIME_DIR unset), and binds the abstract socket name a
# launcher that was killed had used. Each time a second start in the same folder must raise the
# running launcher and end with 0, not run beside it. Runs in a private mount namespace with its
# own /tmp, so no real folder of /tmp is touched.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"

if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1 || ! command -v unshare >/dev/null; then
    echo "SKIP squatted_instance: needs root, the user nobody and unshare"
    exit 0
fi

if [ -z "${SQUAT_INSIDE:-}" ]; then
    # A private /tmp at the same path, holding only what this test needs from the real one: its own
    # temp folder, and the source and build trees when they lie under /tmp (a clean clone may).
    # Not exec'd: this shell removes the test's folder once the namespace is gone.
    keep=$(for p in "$E2E_TMP" "$(readlink -f "$0")" "$(readlink -f "$1")" "$(readlink -f "$2")"; do
        case "$p" in /tmp/?*) rest=${p#/tmp/}; echo "/tmp/${rest%%/*}" ;; esac
    done | sort -u)
    unshare -m env SQUAT_INSIDE=1 E2E_TMP_OUTER="$E2E_TMP" SQUAT_KEEP="$keep" bash -c '
        set -e
        mount --make-rprivate /
        mount --bind /tmp /mnt
        mount -t tmpfs -o mode=1777 none /tmp
        for p in $SQUAT_KEEP; do
            mkdir -p "$p"
            mount --bind "/mnt/${p#/tmp/}" "$p"
        done
        exec bash "$0" "$@"' "$0" "$@"
    exit
fi
# lib.bash made a second temp folder in the private /tmp, which goes with the namespace; the outer
# shell removes this one.
E2E_TMP=$E2E_TMP_OUTER

unset XDG_RUNTIME_DIR
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
dir="$E2E_TMP/launcher"
stage_launcher "$dir"
squatter=
cleanup() {
    if [ -n "$squatter" ]; then
        kill -KILL $(pgrep -P "$squatter") "$squatter" 2>/dev/null || true
    fi
    stop_launcher
}
trap cleanup EXIT

# own_window_shown: the running launcher's own window is mapped (a window of that title from an
# earlier test on the same X server does not count).
own_window_shown() {
    for _ in $(seq 1 100); do
        [ "$(visible_windows)" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "the launcher showed no window"
}

# second_start_raises WHAT: a second start in the folder ends with 0 at once (it raised the first).
second_start_raises() {
    local status=0
    (cd "$dir" && exec timeout 20 ./ostrel-launcher) || status=$?
    [ "$status" -eq 0 ] || fail "$1: a second start ended with $status, running beside the first"
    [ "$(visible_windows)" -eq 1 ] || fail "$1: the first launcher shows $(visible_windows) windows"
    echo "ok $1"
}

# The pointer out of the way: a tooltip it raised over the window would count as a second window.
xdotool mousemove 1279 1023
uid=$(id -u)
runuser -u nobody -- mkdir -m 700 "/tmp/ostrel-launcher-$uid"
start_launcher "$dir"
own_window_shown
sleep 0.5
second_start_raises "nobody owns /tmp/ostrel-launcher-$uid"
lock=$(find "$HOME/.cache/ostrel-launcher" -name '*.lock' | head -n1)
[ -n "$lock" ] || fail "no lock in the home's private folder"

# The name the killed launcher listened on, taken by nobody before the next launcher starts.
name=$(head -c 16 "$lock")
kill -KILL "$LAUNCHER_PID"
wait "$LAUNCHER_PID" 2>/dev/null || true
runuser -u nobody -- python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0" + sys.argv[1])
s.listen(8)
print("bound", flush=True)
time.sleep(120)' "ostrel-launcher/$uid/$name" >"$E2E_TMP/squat.out" 2>&1 </dev/null &
squatter=$!
for _ in $(seq 1 50); do
    grep -q bound "$E2E_TMP/squat.out" 2>/dev/null && break
    sleep 0.1
done
grep -q bound "$E2E_TMP/squat.out" || fail "nobody could not bind the old name"
start_launcher "$dir"
own_window_shown
sleep 0.5
second_start_raises "nobody holds the socket name of a killed launcher"
[ "$(head -c 16 "$lock")" != "$name" ] || fail "the new launcher kept the squatted name"
echo "PASS squatted_instance"
