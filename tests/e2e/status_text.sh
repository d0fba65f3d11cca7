#!/usr/bin/env bash
# The status text stays what it was after a menu, a box or a dialog closes: File > About... clicked
# and its OK pressed, the File menu opened and closed with Escape, an engine tool under the pointer,
# with real clicks and keys. The status bar is compared as drawn, before and after, with the pointer
# left where the user's would be (the About item lies over the engine tools).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
start_launcher "$dir"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
select_engine "$win" corvane
wait_window "Ostrel Engine Launcher - Corvane" >/dev/null

# status_bar: the left part of the status bar as drawn, as text pixels (the window's bottom 22 rows).
status_bar() {
    local height
    height=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ { split($2, size, "x"); print size[2] }')
    sleep 0.5
    import -window "$win" -crop "400x22+0+$((height - 22))" +repage "$E2E_TMP/$1.png"
}
same_status() { # WHAT
    status_bar after
    local differing
    differing=$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$1: the status bar changed ($differing pixels)"
}
xdotool mousemove 1000 1000
status_bar before
# Is there text to lose: the bar is not one plain colour.
[ "$(convert "$E2E_TMP/before.png" -format %k info:)" -gt 1 ] || fail "no status text to begin with"

# File > About... and OK, by pointer: the item is the menu's first, the OK button the box's only one.
click "$win" 20 10
click "$win" 40 35
about=$(wait_window "About Ostrel Engine Launcher Launcher")
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key --window "$about" Return
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^About Ostrel Engine Launcher Launcher\$" >/dev/null 2>&1 || break
    sleep 0.1
done
same_status "File > About... and OK"
echo "ok the status text stays after the About box"

click "$win" 20 10
xdotool key Escape
same_status "the File menu opened and closed"
echo "ok the status text stays after the menu"

xdotool mousemove --window "$win" "$TOOL_X" "$TOOL_BRANNOX_Y"
same_status "the pointer over an engine tool"
echo "ok the status text stays under the pointer"
echo "PASS status_text"
