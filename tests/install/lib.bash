# Helpers for the install tests: install the build into a temporary prefix, start the installed launcher
# under the X server in DISPLAY and find its windows. Sourced by the test scripts.
set -euo pipefail

INSTALL_CMAKE=$1   # the cmake that configured the build
INSTALL_BUILD=$2   # the build tree to install
INSTALL_SOURCE=$3  # the source tree (Images/, art/, packaging/)
INSTALL_TMP=$(mktemp -d /tmp/ostrel-install-XXXXXX)
APP_ID=example.ostrel.Launcher
LAUNCHER_PID=
export NO_AT_BRIDGE=1 GDK_BACKEND=x11

# Every install rewrites the build tree's install_manifest.txt; a user's uninstall list must survive
# the tests, so it is put back afterwards.
INSTALL_MANIFEST=$INSTALL_BUILD/install_manifest.txt
[ ! -f "$INSTALL_MANIFEST" ] || cp -p "$INSTALL_MANIFEST" "$INSTALL_TMP/install_manifest.txt"

install_cleanup() {
    stop_launcher
    if [ -f "$INSTALL_TMP/install_manifest.txt" ]; then
        cp -p "$INSTALL_TMP/install_manifest.txt" "$INSTALL_MANIFEST"
    else
        rm -f "$INSTALL_MANIFEST"
    fi
    rm -rf "$INSTALL_TMP"
}
trap install_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# install_into PREFIX [VAR=VALUE...]: `cmake --install` of the build into PREFIX (DESTDIR=... goes
# into the environment).
install_into() {
    local prefix=$1
    shift
    env "$@" "$INSTALL_CMAKE" --install "$INSTALL_BUILD" --prefix "$prefix" >"$INSTALL_TMP/install.log" 2>&1 ||
        { cat "$INSTALL_TMP/install.log" >&2; fail "cmake --install --prefix $prefix failed"; }
}

# desktop_value FILE KEY: the raw value of KEY in the [Desktop Entry] group.
desktop_value() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# start_in DIR COMMAND...: runs COMMAND in the background with DIR as its working directory. The
# start script execs the launcher, so LAUNCHER_PID ends up naming the launcher itself.
start_in() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@") >"$INSTALL_TMP/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
}

stop_launcher() {
    if [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null; then
        kill "$LAUNCHER_PID" 2>/dev/null || true
        wait "$LAUNCHER_PID" 2>/dev/null || true
    fi
    LAUNCHER_PID=
}

# wait_window NAME: prints the id of the launcher's visible top-level window titled NAME.
wait_window() {
    local name=$1 id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --pid "$LAUNCHER_PID" --name "^$name\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$LAUNCHER_PID" 2>/dev/null || {
            cat "$INSTALL_TMP/launcher.log" >&2
            fail "the launcher ended before showing '$name'"
        }
        sleep 0.1
    done
    cat "$INSTALL_TMP/launcher.log" >&2
    fail "no window titled '$name'"
}

# visible_windows: how many visible top-level windows the launcher has (a toolkit error box would be one
# more). GTK puts _NET_WM_PID on top-level windows only.
visible_windows() {
    xdotool search --onlyvisible --pid "$LAUNCHER_PID" 2>/dev/null | wc -l
}

# wait_file FILE SIZE: waits until FILE exists with SIZE bytes.
wait_file() {
    for _ in $(seq 1 100); do
        [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 did not appear with $2 bytes"
}

# Where things are in the launcher's top-level window as wxGTK lays it out with no window manager
# (the same figures as tests/e2e/lib.bash).
PAGE_X=53 PAGE_Y=26        # a page's (0, 0)
TOOL_X=26                  # the engine tools' centre column, tools 34 to 37 from the top
TOOL_YS=(50 93 136 179)
# The Brannox Game tab panel sits at (1, 1) of the page; "God Mode" is at (10, 250), 200 x 32 on it.
GOD_MODE_X=$((PAGE_X + 1 + 10 + 10)) GOD_MODE_Y=$((PAGE_Y + 1 + 250 + 16))
