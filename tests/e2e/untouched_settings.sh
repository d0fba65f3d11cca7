#!/usr/bin/env bash
# A Brannox setting the user never touched is never overwritten: a texture filter outside the list
# (0xFF, 7) and a video mode that is not listed show no selected row and stay in Brannox.set, byte for
# byte, through a real click on the Graphics tab, the focus moving through both lists by Tab, and a
# real click on VSync. Only the user's own pick in a list (a click, an arrow key) writes its field.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
settings="$dir/Brannox/Brannox.set"
title="Ostrel Engine Launcher - Brannox"

# Graphics tab (the second tab tool) and its controls, in the window's coordinates.
GRAPHICS_TAB_X=$((PAGE_X + 125)) GRAPHICS_TAB_Y=$((PAGE_Y + 16))
VSYNC_X=$((TAB_X + 10 + 10)) VSYNC_Y=$((TAB_Y + 132 + 16))
FILTER_X=$((TAB_X + 100 + 30)) FILTER_ROW_Y=$((TAB_Y + 64 + 11)) FILTER_ROW_HEIGHT=22
MODE_X=$((TAB_X + 10 + 40)) MODE_ROW_Y=$((TAB_Y + 366 + 11))

# fields: texture filter byte, flags, width, height, refresh (offsets 516, 518, 520, 522, 524).
fields() {
    # Unquoted: each od's words, on one line.
    echo $(od -An -j516 -N1 -tu1 "$settings") $(od -An -j518 -N2 -tu2 "$settings") \
        $(od -An -j520 -N4 -td2 "$settings") $(od -An -j524 -N1 -tu1 "$settings")
}
# write_settings FILTER: a record whose video mode (1234 x 567 at 99 Hz) no display offers.
write_settings() {
    python3 - "$settings" "$1" <<'PY'
import struct, sys
record = bytearray(528)
record[516] = int(sys.argv[2])
struct.pack_into('<HhhB', record, 518, 0, 1234, 567, 99)
open(sys.argv[1], 'wb').write(record)
PY
}
expect_fields() { # WHAT EXPECTED
    local now
    now=$(fields)
    [ "$now" = "$2" ] || fail "$1: Brannox.set holds '$now', expected '$2'"
}
# wait_fields WHAT EXPECTED: a save is written at once, but the click may take a moment to arrive.
wait_fields() {
    for _ in $(seq 1 30); do
        [ "$(fields)" = "$2" ] && return 0
        sleep 0.1
    done
    expect_fields "$1" "$2"
}

for filter in 255 7; do
    write_settings "$filter"
    before=$(fields)
    start_launcher "$dir"
    win=$(wait_window "$title")
    sleep 0.5
    click "$win" "$GRAPHICS_TAB_X" "$GRAPHICS_TAB_Y"
    expect_fields "filter $filter, Graphics tab shown" "$before"
    # Round the whole window by Tab: the focus enters the filter list and the video list.
    # Real key presses (XTest) to the focused window, not events sent to it.
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    for _ in $(seq 1 12); do
        xdotool key Tab
        sleep 0.1
    done
    sleep 0.3
    expect_fields "filter $filter, focus moved through the lists" "$before"
    click "$win" "$VSYNC_X" "$VSYNC_Y"
    wait_fields "filter $filter, VSync ticked" "$filter 8 1234 567 99"
    stop_launcher
    echo "ok filter $filter and an unlisted mode stay through focus and another option's save"
done

# The user's own picks: a click on "Trilinear", then Down to "Anisotropic"; a click on a mode row.
write_settings 7
start_launcher "$dir"
win=$(wait_window "$title")
sleep 0.5
click "$win" "$GRAPHICS_TAB_X" "$GRAPHICS_TAB_Y"
click "$win" "$FILTER_X" $((FILTER_ROW_Y + 2 * FILTER_ROW_HEIGHT))
wait_fields "Trilinear clicked" "2 0 1234 567 99"
xdotool key Down
wait_fields "Down pressed" "3 0 1234 567 99"
click "$win" "$MODE_X" "$MODE_ROW_Y"
mode=$(xdpyinfo | awk '/dimensions:/ && !seen { split($2, size, "x"); print size[1], size[2]; seen = 1 }')
wait_fields "the first mode clicked" "3 0 $mode 0"
echo "ok a click and an arrow key pick"
echo "PASS untouched_settings"
