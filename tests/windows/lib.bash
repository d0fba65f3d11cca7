# Shared by the Windows GUI tests: the launcher under Wine on the X server in DISPLAY (a private Xvfb
# from `make test-windows`), driven with xdotool. Arguments: the launcher executable, the source
# folder, the folder of the stand-in engines, and OpenAL32.dll.
LAUNCHER_EXE=$1
SOURCE_DIR=$2
ENGINES_DIR=$3
OPENAL_DLL=$4
WINE=/usr/lib/wine/wine64
export WINEDEBUG=${WINEDEBUG:--all}
: "${WINEPREFIX:?run through scripts/test-windows, which sets up the Wine prefix}"

LAUNCHER_PID=
LAUNCHER_LOG=
WIN_TMP=$(mktemp -d /tmp/ostrel-windows-XXXXXX)
cleanup() {
    stop_launcher
    rm -rf "$WIN_TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "$LAUNCHER_LOG" ] || [ ! -f "$LAUNCHER_LOG" ] || cat "$LAUNCHER_LOG" >&2
    exit 1
}

# The Wine path of a Unix path (Wine's Z: drive is the Unix root).
winpath() {
    printf 'Z:%s' "${1//\//\\}"
}

# stage_launcher DIR: a launcher folder as the zip has it: the executable, Images/, Brannox/, Corvane/.
stage_launcher() {
    mkdir -p "$1/Images" "$1/Brannox" "$1/Corvane"
    cp "$LAUNCHER_EXE" "$1/"
    cp "$SOURCE_DIR"/Images/*.png "$1/Images/"
}

# ready_to_play DIR GAMES: everything Play checks in the launcher folder DIR: complete Brannox data
# under GAMES (names in the games' own case, Fall.exe 213: "Ruby" at 1796138) in Brannox.set, the
# stand-in engine and OpenAL beside it, OpenAL on its null back end (no sound card here).
ready_to_play() {
    local dir=$1 games=$2 name
    for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do
        mkdir -p "$games/DAGGER/ARENA2" && echo data >"$games/DAGGER/ARENA2/$name"
    done
    truncate -s 1796142 "$games/DAGGER/Fall.exe"
    printf 'Ruby' | dd of="$games/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
    rm -f "$dir/Brannox/Brannox.set"
    printf '\001\000\000\000%s' "$(winpath "$games/DAGGER/ARENA2")" >"$dir/Brannox/Brannox.set"
    truncate -s 528 "$dir/Brannox/Brannox.set"
    printf '\003\012\040\000\040\003\130\002\074' | dd of="$dir/Brannox/Brannox.set" bs=1 seek=516 conv=notrunc status=none
    cp "$ENGINES_DIR/Brannox.exe" "$OPENAL_DLL" "$dir/"
    printf '[general]\ndrivers = null\n' >"$dir/alsoft.ini"
}

# start_launcher DIR [NAME=VALUE...]: starts the launcher in DIR, as a double click there would.
start_launcher() {
    local dir=$1
    shift
    LAUNCHER_LOG=$WIN_TMP/launcher.log
    (cd "$dir" && exec env "$@" "$WINE" ostrel-launcher.exe >"$LAUNCHER_LOG" 2>&1) &
    LAUNCHER_PID=$!
}

stop_launcher() {
    if [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null; then
        kill "$LAUNCHER_PID" 2>/dev/null || true
        wait "$LAUNCHER_PID" 2>/dev/null || true
    fi
    LAUNCHER_PID=
}

# wait_exit: waits (at most 30 s) for the launcher to end; its status in LAUNCHER_STATUS.
wait_exit() {
    for _ in $(seq 1 300); do
        kill -0 "$LAUNCHER_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$LAUNCHER_PID" 2>/dev/null && fail "the launcher did not end"
    LAUNCHER_STATUS=0
    wait "$LAUNCHER_PID" || LAUNCHER_STATUS=$?
    LAUNCHER_PID=
}

# wait_window NAME: the id of the visible window titled NAME (Wine's first start takes a while).
wait_window() {
    local id
    for _ in $(seq 1 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ -z "$LAUNCHER_PID" ] || kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended before showing '$1'"
        sleep 0.1
    done
    fail "no window titled '$1'"
}

# point_into NAME: rests the pointer in the middle of the window titled NAME. This X server has no
# window manager, so the keys go to the window under the pointer (Wine then hands them to the window
# it has focused); on a screen larger than the window the pointer's start, the screen's middle,
# can lie outside it.
point_into() {
    local id X Y WIDTH HEIGHT SCREEN WINDOW
    id=$(wait_window "$1")
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.2
}

shown() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# click WINDOW X Y: a real click at client coordinates of WINDOW. The pointer moves there first and
# rests: Wine drops a click that comes too soon after a window appeared or a dialog closed.
click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.4
    xdotool click 1
    sleep 0.4
}


INSPECT=$ENGINES_DIR/inspect.exe

# inspect TITLE: what the system reports of the window titled TITLE (tests/windows/inspect.cpp).
inspect() {
    "$WINE" "$INSPECT" "$1" | tr -d '\r'
}

# centre_of TITLE CLASS TEXT: the screen position of the middle of the first visible control of
# that class and text in the window titled TITLE.
centre_of() {
    inspect "$1" | awk -F'\t' -v class="$2" -v text="$3" \
        '$1 == "control" && $2 == class && $10 == text && $8 == 1 && !done { print int($4 + $6 / 2), int($5 + $7 / 2); done = 1 }'
}

# click_control TITLE CLASS TEXT: a real click in the middle of that control.
click_control() {
    local at
    at=$(centre_of "$1" "$2" "$3")
    [ -n "$at" ] || fail "no visible $2 '$3' in '$1'"
    # shellcheck disable=SC2086
    xdotool mousemove $at
    sleep 0.5
    xdotool click 1
    sleep 0.5
}

# box_text: the text of the shown "ERROR" box.
box_text() {
    inspect ERROR | awk -F'\t' '$1 == "control" && $2 == "Static" && $10 != "" && !done { print $10; done = 1 }'
}

# close_box: presses the ERROR box's OK and waits for it to go.
close_box() {
    click_control ERROR Button OK
    for _ in $(seq 1 50); do
        shown ERROR || return 0
        sleep 0.1
    done
    fail "the ERROR box did not close"
}
