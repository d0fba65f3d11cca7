#!/usr/bin/env bash
# The launcher under Wine: the command line through the console or in a box, then the window as the system
# reports it: its title, the engine tools and their icons, the mode list equal to what
# EnumDisplaySettingsA reports on this X server, and "Find..." shown beside Browse.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"

# The command line: --version and --help on standard output with status 0.
out=$(cd "$dir" && "$WINE" ostrel-launcher.exe --version | tr -d '\r')
[[ $out =~ ^ostrel-launcher\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
out=$(cd "$dir" && "$WINE" ostrel-launcher.exe --help | tr -d '\r')
[[ $out == *--version* ]] || fail "--help printed: $out"

# Started without a console, as Explorer starts it (ShellExecute, through start.exe), --version
# answers in a box.
(cd "$dir" && "$WINE" start ostrel-launcher.exe --version >/dev/null 2>&1 </dev/null) || fail "start could not start the launcher"
wait_window "Ostrel Engine Launcher" >/dev/null
text=$(inspect "Ostrel Engine Launcher" | awk -F'\t' '$1 == "control" && $2 == "Static" && $10 != "" { print $10; exit }')
[[ $text =~ ^ostrel-launcher\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the --version box says: $text"
click_control "Ostrel Engine Launcher" Button OK
for _ in $(seq 1 50); do
    shown "Ostrel Engine Launcher" || break
    sleep 0.1
done
shown "Ostrel Engine Launcher" && fail "the --version box did not close"
shown "Ostrel Engine Launcher - Brannox" && fail "--version opened the launcher's window"

# An argument the launcher does not know (a link's, a file dropped on the executable) is ignored:
# the window opens as without one.
LAUNCHER_LOG=$WIN_TMP/launcher.log
(cd "$dir" && exec "$WINE" ostrel-launcher.exe --bogus 'C:\users\Public\notes.txt' >"$LAUNCHER_LOG" 2>&1) &
LAUNCHER_PID=$!
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 1
report=$(inspect "Ostrel Engine Launcher - Brannox")
# OSTREL_WINDOWS_SCREENSHOT=<file.png>: the window as drawn, for docs/screenshots/.
if [ -n "${OSTREL_WINDOWS_SCREENSHOT:-}" ]; then
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OSTREL_WINDOWS_SCREENSHOT"
fi

# The four engine tools of the vertical bar, each drawn from its icon: an icon that did not load
# leaves a flat button.
tools=$(awk -F'\t' '$1 == "control" && $2 == "ToolbarWindow32" { bar++ } $1 == "tool" && bar == 1' <<<"$report")
[ "$(wc -l <<<"$tools")" -eq 4 ] || fail "expected 4 engine tools, the system reports: $tools"
import -window root "$WIN_TMP/screen.png"
while IFS=$'\t' read -r _ index left top width height; do
    colours=$(convert "$WIN_TMP/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -unique-colors \
        -format '%w' info:)
    [ "$colours" -ge 16 ] || fail "tool $index shows no icon ($colours colours)"
done <<<"$tools"

# The tab bar draws no divider along its top: the native one ends with the bar, short of the page.
style=$(awk -F'\t' '$1 == "control" && $2 == "ToolbarWindow32" && ++bar == 2 { print $11 }' <<<"$report")
[ -n "$style" ] || fail "no tab bar"
(( (16#$style & 0x40) != 0 )) || fail "the tab bar draws a divider (style $style has no CCS_NODIVIDER)"

# The mode list: the rows EnumDisplaySettingsA gives, 512 x 384 and larger, each once.
expected=$("$WINE" "$INSPECT" --modes | tr -d '\r' |
    awk '{ if ($1 >= 512 && $3 >= 384 && !seen[$0]++) print }')
rows=$(awk -F'\t' '$1 == "row" && $3 ~ / x .*Hz$/ { print $3 }' <<<"$report")
[ -n "$expected" ] || fail "the system reports no display mode"
[ "$rows" = "$expected" ] || fail "mode list: '$rows', the system reports: '$expected'"

# "Find..." shown and enabled, on the data path's Browse row (the first Browse) to its right.
awk -F'\t' '$1 == "control" && $2 == "Button" && $8 == 1 && $9 == 1 && ($10 == "Browse" || $10 == "Find...") && !($10 in at) { at[$10] = $4; top[$10] = $5; right[$10] = $4 + $6 }
    END { exit !("Find..." in at && "Browse" in at && top["Find..."] == top["Browse"] && at["Find..."] >= right["Browse"]) }' <<<"$report" ||
    fail "no Find... button beside Browse"

# One launcher per folder: a second start raises the first and ends at once.
status=0
(cd "$dir" && timeout 60 "$WINE" ostrel-launcher.exe >/dev/null 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status"
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the first launcher ended"
[ "$(xdotool search --onlyvisible --name '^Ostrel Engine Launcher - ' | wc -l)" -eq 1 ] ||
    fail "two launcher windows for one folder"
echo "PASS window"
