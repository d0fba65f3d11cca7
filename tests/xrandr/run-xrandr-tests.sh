#!/usr/bin/env bash
# Runs one scenario of xrandr_tests on a private X server that this script starts and always stops.
#   run-xrandr-tests.sh <xrandr_tests> <scenario>
# Scenarios on Xorg with the dummy driver and tests/xorg/dummy-modes.conf (root only):
#   dummy, dummy-primary-disconnected, dummy-no-primary
# Scenarios on Xvfb: xvfb, xvfb-no-randr
set -euo pipefail

tests=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
conf="$here/../xorg/dummy-modes.conf"

work=$(mktemp -d /tmp/ostrel-xrandr-XXXXXX)
chmod 700 "$work"
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
    echo "$*" >&2
    exit 1
}

# Starts "$@ :N" on a free display N and sets DISPLAY. A server that dies before its socket
# appears may have lost N to another one starting at the same time: try the next number.
# The server gets SIGTERM if this script dies without running its trap.
start_server() {
    local n=$((100 + $$ % 400)) attempt
    for attempt in 1 2 3 4 5; do
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
        setpriv --pdeathsig TERM "$@" ":$n" >"$work/server.out" 2>&1 &
        server=$!
        for _ in $(seq 1 200); do
            [ -S "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$server" 2>/dev/null || break
            sleep 0.05
        done
        if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$server" 2>/dev/null; then
            export DISPLAY=":$n"
            # Connecting waits until the server has finished starting.
            timeout 20 xdpyinfo >/dev/null || die "the X server on :$n does not answer"
            return 0
        fi
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=
        echo "X server on :$n did not start (attempt $attempt):" >&2
        cat "$work/server.out" "$work/xorg.log" 2>/dev/null | tail -20 >&2 || true
        n=$((n + 1))
    done
    die "no X server could be started"
}

start_dummy_xorg() {
    [ "$(id -u)" -eq 0 ] || die "Xorg with the dummy driver needs root"
    command -v Xorg >/dev/null || die "Xorg is missing (Debian package xserver-xorg-core)"
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
        die "the dummy video driver is missing (Debian package xserver-xorg-video-dummy)"
    mkdir "$work/xorg.conf.d"
    # -sharevts -novtswitch: never take over a virtual terminal of the machine.
    start_server Xorg -noreset -nolisten tcp -sharevts -novtswitch -config "$conf" \
        -configdir "$work/xorg.conf.d" -logfile "$work/xorg.log"
}

# The config's double-scan and interlaced Modelines, which the driver keeps off its outputs.
add_scan_modes() {
    local name timings
    while read -r name timings; do
        name=${name//\"/}
        # shellcheck disable=SC2086  # the timings are separate words
        xrandr --newmode "$name" $timings
        xrandr --addmode DUMMY0 "$name"
    done < <(sed -n 's/^[[:space:]]*Modeline[[:space:]]\+\(.*\(doublescan\|interlace\).*\)$/\1/p' "$conf")
}

export XDG_RUNTIME_DIR="$work" NO_AT_BRIDGE=1 GDK_BACKEND=x11

case "$scenario" in
dummy)
    start_dummy_xorg
    add_scan_modes
    filter='XrandrDummy.*'
    ;;
dummy-primary-disconnected)
    start_dummy_xorg
    xrandr --output DUMMY3 --primary
    filter='XrandrDummyPrimaryDisconnected.*'
    ;;
dummy-no-primary)
    start_dummy_xorg
    xrandr --noprimary
    filter='XrandrDummyNoPrimary.*'
    ;;
xvfb)
    start_server Xvfb -screen 0 1280x1024x24 -noreset -nolisten tcp
    filter='XrandrXvfb.*'
    ;;
xvfb-no-randr)
    start_server Xvfb -screen 0 1280x1024x24 -noreset -nolisten tcp -extension RANDR
    filter='XrandrNoRandr.*'
    ;;
*) die "unknown scenario: $scenario" ;;
esac

"$tests" --gtest_filter="$filter"
