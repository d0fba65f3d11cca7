# Helpers for end-to-end tests: stage a launcher folder, run the built launcher under the X server
# in DISPLAY; finding and driving its windows is in tests/support/x11.bash. Sourced by the test scripts.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.bash"

E2E_LAUNCHER=$1   # the built ostrel-launcher
E2E_SOURCE=$2     # the source tree (for Images/)
E2E_TMP=$(mktemp -d /tmp/ostrel-e2e-XXXXXX)
# GTK records chosen folders under XDG_DATA_HOME; keep that out of the real home.
export XDG_DATA_HOME="$E2E_TMP/xdg-data"

e2e_cleanup() {
    stop_strace
    stop_launcher
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# stage_launcher DIR: a launcher folder with Images/, Brannox/, Corvane/ and a copy of the launcher
# with the readers module it opens from its own folder.
stage_launcher() {
    local dir=$1
    mkdir -p "$dir/Brannox" "$dir/Corvane"
    cp -r "$E2E_SOURCE/Images" "$dir/Images"
    cp "$E2E_LAUNCHER" "$dir/ostrel-launcher"
    cp -r "$(dirname "$E2E_LAUNCHER")/modules" "$dir/"
}

# start_launcher DIR [ENV=VALUE...]: starts the launcher with DIR as its working directory.
start_launcher() {
    local dir=$1
    shift
    (cd "$dir" && exec env "$@" ./ostrel-launcher) &
    LAUNCHER_PID=$!
}

# wait_exit: waits for the launcher to end and sets E2E_STATUS to its exit status. (Not in a
# subshell: only this shell can collect its child's status.)
wait_exit() {
    for _ in $(seq 1 100); do
        [ "$(ps -o stat= -p "$LAUNCHER_PID" 2>/dev/null | cut -c1)" = Z ] && break
        kill -0 "$LAUNCHER_PID" 2>/dev/null || break
        sleep 0.1
    done
    E2E_STATUS=0
    [ "$(ps -o stat= -p "$LAUNCHER_PID" 2>/dev/null | cut -c1)" = Z ] || ! kill -0 "$LAUNCHER_PID" 2>/dev/null ||
        fail "the launcher did not end"
    wait "$LAUNCHER_PID" || E2E_STATUS=$?
    LAUNCHER_PID=
}

# Real slowness, as a hung disk or network mount: every system call of the running launcher on one
# path delayed by strace.
STRACE_PID=

# slow_path PATH DELAY_US: attaches strace to the launcher for PATH; fails when it does not attach.
slow_path() {
    strace -f -qqq -o /dev/null -p "$LAUNCHER_PID" -P "$1" -e trace=all \
        -e inject=all:delay_enter="$2" 2>/dev/null &
    STRACE_PID=$!
    for _ in $(seq 1 50); do
        grep -q "^TracerPid:[[:space:]]*$STRACE_PID\$" "/proc/$LAUNCHER_PID/status" && return 0
        sleep 0.1
    done
    fail "strace did not attach"
}

# stop_strace: killed, not asked: asked politely, strace first waits out the delay it holds a call in.
stop_strace() {
    if [ -n "$STRACE_PID" ]; then
        kill -KILL "$STRACE_PID" 2>/dev/null || true
        wait "$STRACE_PID" 2>/dev/null || true
    fi
    STRACE_PID=
}

# now_ms: milliseconds on a monotonic-enough clock for bounds of seconds.
now_ms() { date +%s%3N; }

# waited_ms START LIMIT_S CONDITION...: polls CONDITION every 50 ms for at most LIMIT_S seconds;
# prints the milliseconds since START when it held, 999999 when it never did.
waited_ms() {
    local start=$1 limit=$2
    shift 2
    for _ in $(seq 1 $((limit * 20))); do
        if "$@"; then
            echo $(($(now_ms) - start))
            return 0
        fi
        sleep 0.05
    done
    echo 999999
}
