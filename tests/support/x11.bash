# X11 helpers shared by the end-to-end, install and package tests and the screenshot script: find and
# drive the launcher's windows with xdotool on the X server in DISPLAY. Sourced by tests/e2e/lib.bash,
# tests/install/lib.bash, tests/package/test-package and scripts/take-screenshots, which set
# LAUNCHER_PID (the launcher process) and, optionally, LAUNCHER_LOG (its output).
LAUNCHER_PID=
LAUNCHER_LOG=
export NO_AT_BRIDGE=1 GDK_BACKEND=x11
# The windows are found by their English titles and texts, whatever the developer's locale says: the
# first choice of language is English (the launcher and GTK honour LANGUAGE before the rest).
export LANGUAGE=en

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

show_launcher_log() {
    [ -z "$LAUNCHER_LOG" ] || [ ! -f "$LAUNCHER_LOG" ] || cat "$LAUNCHER_LOG" >&2
}

# wait_window NAME: prints the id of the launcher's visible top-level window titled NAME.
wait_window() {
    local name=$1 id
    for _ in $(seq 1 150); do
        id=$(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name "^$name\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$LAUNCHER_PID" 2>/dev/null || {
            show_launcher_log
            fail "the launcher ended before showing '$name'"
        }
        sleep 0.1
    done
    show_launcher_log
    fail "no window titled '$name'"
}

# visible_windows: how many visible top-level windows the launcher has (a toolkit error box would be
# one more). GTK puts _NET_WM_PID on top-level windows only.
visible_windows() {
    xdotool search --onlyvisible --pid "$LAUNCHER_PID" 2>/dev/null | wc -l
}

stop_launcher() {
    if [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null; then
        kill "$LAUNCHER_PID" 2>/dev/null || true
        wait "$LAUNCHER_PID" 2>/dev/null || true
    fi
    LAUNCHER_PID=
}

# click WINDOW X Y: a real pointer click at client coordinates of WINDOW.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# Where things are, in coordinates of the launcher's top-level window, as wxGTK lays the window out
# with no window manager and the default theme. Frame.StartsOnTheBrannoxPageAsLaidOut checks the
# page origin, so a change of layout fails there first, with a clear message.
PAGE_X=53 PAGE_Y=26 # a page's (0, 0)
TOOL_X=26           # the engine tools' centre column, tools 34 to 37 from the top
TOOL_YS=(50 93 136 179)
TOOL_BRANNOX_Y=${TOOL_YS[0]} TOOL_CORVANE_Y=${TOOL_YS[1]}
PLAY_X=$((PAGE_X + 500 + 40)) PLAY_Y=$((PAGE_Y + 520 + 16))
# Controls on a Game tab: the tab panel sits at (1, 1) of the page.
TAB_X=$((PAGE_X + 1)) TAB_Y=$((PAGE_Y + 1))
BROWSE_DATA_X=$((TAB_X + 440 + 40)) BROWSE_DATA_Y=$((TAB_Y + 194 + 16))
# "God Mode" on the Brannox Game tab is at (10, 250), 200 x 32.
GOD_MODE_X=$((TAB_X + 10 + 10)) GOD_MODE_Y=$((TAB_Y + 250 + 16))

# select_engine WINDOW brannox|corvane
select_engine() {
    case $2 in
        brannox) click "$1" "$TOOL_X" "$TOOL_BRANNOX_Y" ;;
        corvane) click "$1" "$TOOL_X" "$TOOL_CORVANE_Y" ;;
    esac
}

# choose_folder TITLE FOLDER: answers the real folder chooser titled TITLE with FOLDER by keyboard:
# Ctrl+L, the folder, Return, as a user would. The chooser opens at a folder (the launcher tells it
# one), so Open is live from the start. The trailing slash names the folder itself: no completion or
# folder check is waited for.
choose_folder() {
    local chooser folder=${2%/}/
    for _ in $(seq 1 100); do
        chooser=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$chooser" ] && break
        sleep 0.1
    done
    [ -n "$chooser" ] || fail "no folder chooser titled '$1'"
    xdotool windowfocus --sync "$chooser"
    # Released at once, Ctrl+L would reach the new location bar before it is realized (Gtk-CRITICAL).
    xdotool keydown ctrl+l
    sleep 0.2
    xdotool keyup l ctrl
    xdotool type --delay 20 "$folder"
    # Until the chooser's folder has loaded Return may be ignored: retry, but only while the chooser
    # is up, and sent to the chooser alone so that no Return reaches the launcher.
    for _ in $(seq 1 5); do
        xdotool key --window "$chooser" Return 2>/dev/null || true
        for _ in $(seq 1 20); do
            xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the folder chooser did not close"
}
