#!/usr/bin/env bash
# Keyboard use under Wine, with real keys: the arrow keys and Enter in the engine bar (the highlight
# following the shown engine) and in a page's tab bar, Ctrl+1..4 switch engines (a greyed engine's key does
# nothing), Ctrl+Page Down/Up and Ctrl+(Shift+)Tab switch tabs with wrap-around, F10 opens the
# menu, and Tab walks the window in reading order: the engine bar, the tab bar, the page row by row,
# Play last, then back to the engine bar; Shift+Tab walks it backwards.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
brannox="Ostrel Engine Launcher - Brannox"
corvane="Ostrel Engine Launcher - Corvane"

# focus TITLE: "<class> <left> <top> <height> <text>" of the focused control.
focus() {
    inspect "$1" | awk -F'\t' '$1 == "focus" { print $2, $4, $5, $7, $9 }'
}

key() {
    xdotool key "$1"
    sleep 0.6
}

# shows TITLE TEXT: a visible static text TEXT (a tab's own label) in the window.
shows() {
    inspect "$1" | awk -F'\t' -v text="$2" '$1 == "control" && $2 == "Static" && $8 == 1 && $10 == text { found = 1 }
        END { exit !found }'
}

start_launcher "$dir"
point_into "$brannox"
sleep 2
engines=$(focus "$brannox")
[[ $engines == ToolbarWindow32\ * ]] || fail "the window opens with the focus on '$engines', not the engine bar"

# hot TITLE N: the highlighted tool of the window's N-th tool bar (1: the engines, 2: the tabs).
hot() {
    inspect "$1" | awk -F'\t' -v n="$2" '$1 == "control" && $2 == "ToolbarWindow32" { bar++ } $1 == "hot" && bar == n { print $2 }'
}

# The arrow keys move the engine bar's highlight, Enter shows the highlighted engine; the highlight
# never stays on the tool of an engine no longer shown.
[ "$(hot "$brannox" 1)" = 0 ] || fail "the engine bar opens with tool $(hot "$brannox" 1) highlighted, not Brannox's"
key Down
[ "$(hot "$brannox" 1)" = 1 ] || fail "Down moved the engine bar's highlight to $(hot "$brannox" 1), not Corvane's"
key Return
shown "$corvane" || fail "Enter on the highlighted Corvane tool did not show Corvane"
[ "$(hot "$corvane" 1)" != 0 ] || fail "the Brannox tool is still highlighted after the switch to Corvane"
key ctrl+1
shown "$brannox" || fail "Ctrl+1 did not show Brannox"
[ "$(hot "$brannox" 1)" != 1 ] || fail "the Corvane tool is still highlighted after Ctrl+1"
# Engines: the window's title names the shown one.
key ctrl+2
shown "$corvane" || fail "Ctrl+2 did not show Corvane"
key ctrl+3
shown "$corvane" || fail "Ctrl+3 (Halvex, greyed) changed the engine"
key ctrl+1
shown "$brannox" || fail "Ctrl+1 did not show Brannox"

# Tabs: Game, Graphics, Sound, Input, each told by a label only it shows (Sound and Input show none).
shows "$brannox" "Game Data Path:" || fail "Brannox does not open on its Game tab"
key ctrl+Next
shows "$brannox" "Texture Filter:" || fail "Ctrl+Page Down did not show Graphics"
key ctrl+Tab
shows "$brannox" "Texture Filter:" && fail "Ctrl+Tab did not leave Graphics"
key ctrl+shift+Tab
shows "$brannox" "Texture Filter:" || fail "Ctrl+Shift+Tab did not come back to Graphics"
key ctrl+Prior
shows "$brannox" "Game Data Path:" || fail "Ctrl+Page Up did not show Game"
key ctrl+Prior
shows "$brannox" "Game Data Path:" && fail "Ctrl+Page Up on the first tab did not wrap to the last"
key ctrl+Next
shows "$brannox" "Game Data Path:" || fail "Ctrl+Page Down on the last tab did not wrap to Game"

# F10 gives the menu the keyboard; Escape twice gives it back.
key F10
[ "$(inspect "$brannox" | awk -F'\t' '$1 == "menu" { print $2 }')" = 1 ] || fail "F10 opened no menu"
key Escape
key Escape
[ "$(inspect "$brannox" | awk -F'\t' '$1 == "menu" { print $2 }')" = 0 ] || fail "the menu kept the keyboard"

# The Tab walk on the Game tab, from the engine bar round to it again.
for _ in $(seq 1 30); do
    [ "$(focus "$brannox")" = "$engines" ] && break
    key shift+Tab
done
[ "$(focus "$brannox")" = "$engines" ] || fail "Shift+Tab never reached the engine bar"
stops=()
for _ in $(seq 1 30); do
    key Tab
    now=$(focus "$brannox")
    [ "$now" = "$engines" ] && break
    stops+=("$now")
done
[ "$now" = "$engines" ] || fail "Tab never came back to the engine bar: ${stops[*]}"
walk=$(printf '%s\n' "${stops[@]}")
[[ ${stops[0]} == ToolbarWindow32\ * ]] || fail "Tab from the engine bar went to '${stops[0]}', not the tab bar"
[[ ${stops[-1]} == "Button "*" Play" ]] || fail "Play is not the last Tab stop: $walk"
# Reading order: each stop below the last, or on its row and right of it.
# One row: each control's middle within the other's height (a one-line field sits centred beside
# its taller button).
awk '{ left = $2; top = $3; height = $4; middle = top + height / 2 }
    NR > 1 { row = (middle > lastTop && middle < lastTop + lastHeight) || (lastMiddle > top && lastMiddle < top + height)
             if (row ? left <= lastLeft : middle < lastMiddle) wrong = 1 }
    { lastLeft = left; lastTop = top; lastHeight = height; lastMiddle = middle }
    END { exit wrong }' <<<"$walk" || fail "the Tab order is not the reading order: $walk"
# Every control a user would read or use is a stop: the links, both path fields, the buttons.
for want in "Ostrel Engine Website" "Visit the Ostrel Engine blog" 'C:\Dagger\Arena2' "Browse" "God Mode" "Enable Mod0"; do
    grep -qF " $want" <<<"$walk" || fail "'$want' is not in the Tab order: $walk"
done
[ "$(grep -c '^Edit ' <<<"$walk")" -ge 3 ] || fail "a path field or the status is not in the Tab order: $walk"
# Backwards: the same stops in reverse.
back=()
for _ in "${stops[@]}"; do
    key shift+Tab
    back+=("$(focus "$brannox")")
done
[ "$(printf '%s\n' "${back[@]}")" = "$(tac <<<"$walk")" ] ||
    fail "Shift+Tab walks: $(printf '%s\n' "${back[@]}"), not the reverse of: $walk"

# Along the tab bar, where the walk back ended: Left and Right move its highlight and keep the
# focus there (the page's own navigation took them for leaving the bar); Enter and Space click.
[[ $(focus "$brannox") == ToolbarWindow32\ * ]] || fail "Shift+Tab did not end on the tab bar: $(focus "$brannox")"
[ "$(hot "$brannox" 2)" = 0 ] || fail "the tab bar was entered on tool $(hot "$brannox" 2), not Game's"
key Right
[[ $(focus "$brannox") == ToolbarWindow32\ * ]] || fail "Right left the tab bar for '$(focus "$brannox")'"
[ "$(hot "$brannox" 2)" = 1 ] || fail "Right moved the tab bar's highlight to $(hot "$brannox" 2), not Graphics'"
key Right
key Left
[ "$(hot "$brannox" 2)" = 1 ] || fail "Right then Left left the highlight on $(hot "$brannox" 2), not Graphics'"
shows "$brannox" "Game Data Path:" || fail "moving along the tab bar switched the tab"
key Return
shows "$brannox" "Texture Filter:" || fail "Enter on the highlighted Graphics tab did not show it"
[[ $(focus "$brannox") != ToolbarWindow32\ * ]] || fail "Enter on a tab left the focus on the tab bar, not its first control"
key shift+Tab
[ "$(hot "$brannox" 2)" = 1 ] || fail "Shift+Tab entered the tab bar on tool $(hot "$brannox" 2), not the shown Graphics"
key Left
key space
shows "$brannox" "Game Data Path:" || fail "Left and Space on the tab bar did not show Game"
echo "PASS keyboard"
