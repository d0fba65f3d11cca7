# Helpers for end-to-end tests: stage a launcher folder, run the built launcher under the X server
# in DISPLAY, find and drive its window with xdotool. Sourced by the test scripts.
set -euo pipefail

E2E_LAUNCHER=$1   # the built ostrel-launcher
E2E_SOURCE=$2     # the source tree (for Images/)
E2E_TMP=$(mktemp -d /tmp/ostrel-e2e-XXXXXX)
E2E_PID=
# GTK records chosen folders under XDG_DATA_HOME; keep that out of the real home.
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 XDG_DATA_HOME="$E2E_TMP/xdg-data"

e2e_cleanup() {
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null || true
        wait "$E2E_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# stage_launcher DIR: a launcher folder with Images/, Brannox/, Corvane/ and a copy of the launcher.
stage_launcher() {
    local dir=$1
    mkdir -p "$dir/Brannox" "$dir/Corvane"
    cp -r "$E2E_SOURCE/Images" "$dir/Images"
    cp "$E2E_LAUNCHER" "$dir/ostrel-launcher"
}

# start_launcher DIR [ENV=VALUE...]: starts the launcher with DIR as its working directory.
start_launcher() {
    local dir=$1
    shift
    (cd "$dir" && exec env "$@" ./ostrel-launcher) &
    E2E_PID=$!
}

# wait_window NAME: prints the id of the launcher's visible window titled NAME.
wait_window() {
    local name=$1 id
    for _ in $(seq 1 100); do
        id=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$name\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$E2E_PID" 2>/dev/null || fail "the launcher ended before showing '$name'"
        sleep 0.1
    done
    fail "no window titled '$name'"
}

# wait_exit: waits for the launcher to end and sets E2E_STATUS to its exit status. (Not in a
# subshell: only this shell can collect its child's status.)
wait_exit() {
    for _ in $(seq 1 100); do
        [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = Z ] && break
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    E2E_STATUS=0
    [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = Z ] || ! kill -0 "$E2E_PID" 2>/dev/null ||
        fail "the launcher did not end"
    wait "$E2E_PID" || E2E_STATUS=$?
    E2E_PID=
}

# click WINDOW X Y: a real pointer click at client coordinates of WINDOW.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# Where things are, in coordinates of the launcher's top-level window, as wxGTK lays the window
# out on the reference system (no window manager, default theme). Frame.StartsOnTheBrannoxPageAsLaidOut
# checks the page origin, so a change of layout fails there first, with a clear message.
PAGE_X=53 PAGE_Y=26        # a page's (0, 0)
TOOL_X=26                  # the engine tools' centre column
TOOL_BRANNOX_Y=50 TOOL_CORVANE_Y=93
PLAY_X=$((PAGE_X + 500 + 40)) PLAY_Y=$((PAGE_Y + 520 + 16))
# Controls on a Game tab: the tab panel sits at (1, 1) of the page.
TAB_X=$((PAGE_X + 1)) TAB_Y=$((PAGE_Y + 1))
BROWSE_DATA_X=$((TAB_X + 440 + 40)) BROWSE_DATA_Y=$((TAB_Y + 194 + 16))

# select_engine WINDOW brannox|corvane
select_engine() {
    case $2 in
        brannox) click "$1" "$TOOL_X" "$TOOL_BRANNOX_Y" ;;
        corvane) click "$1" "$TOOL_X" "$TOOL_CORVANE_Y" ;;
    esac
}

# choose_folder TITLE FOLDER: answers the real folder chooser titled TITLE with FOLDER by keyboard.
# The chooser opens on "Recent", with no current folder and Open greyed out. Ctrl+L there shows the
# location bar but loads no folder, and a folder chooser does not re-check Open while its location
# bar is edited, so Return would do nothing. Alt+Home first loads the home folder; when that load
# ends the chooser re-checks Open (against the location bar once it has the focus), and Return
# accepts the typed folder. Alt+Home after the typing would hide the location bar and choose home.
# The trailing slash names the folder itself: no completion or folder check is waited for.
choose_folder() {
    local chooser folder=${2%/}/
    for _ in $(seq 1 100); do
        chooser=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$chooser" ] && break
        sleep 0.1
    done
    [ -n "$chooser" ] || fail "no folder chooser titled '$1'"
    xdotool windowfocus --sync "$chooser"
    xdotool key alt+Home
    # Released at once, Ctrl+L would reach the new location bar before it is realized (Gtk-CRITICAL).
    xdotool keydown ctrl+l
    sleep 0.2
    xdotool keyup l ctrl
    xdotool type --delay 20 "$folder"
    # Until the home folder has loaded Open stays grey and Return is ignored: retry, but only while
    # the chooser is up, and sent to the chooser alone so that no Return reaches the launcher.
    for _ in $(seq 1 5); do
        xdotool key --window "$chooser" Return 2>/dev/null || true
        for _ in $(seq 1 20); do
            xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the folder chooser did not close"
}
