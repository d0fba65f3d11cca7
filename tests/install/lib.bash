# Helpers for the install tests: install the build into a temporary prefix and start the installed
# launcher under the X server in DISPLAY; finding its windows is in tests/support/x11.bash. Sourced
# by the test scripts.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.bash"

INSTALL_CMAKE=$1   # the cmake that configured the build
INSTALL_BUILD=$2   # the build tree to install
INSTALL_SOURCE=$3  # the source tree (Images/, art/, packaging/)
INSTALL_TMP=$(mktemp -d /tmp/ostrel-install-XXXXXX)
APP_ID=example.ostrel.Launcher
LAUNCHER_LOG=$INSTALL_TMP/launcher.log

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
    (cd "$dir" && exec "$@") >"$LAUNCHER_LOG" 2>&1 &
    LAUNCHER_PID=$!
}

# wait_file FILE SIZE: waits until FILE exists with SIZE bytes.
wait_file() {
    for _ in $(seq 1 100); do
        [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 did not appear with $2 bytes"
}
