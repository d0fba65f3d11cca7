#!/usr/bin/env bash
# High DPI under Wine (LogPixels 96, 144 and 192, the manifest's per-monitor awareness): the window,
# the engine tools' icons and the buttons (Browse, Find..., Play) grow by the one factor DPI/96, and
# so does the gap between Browse and Find; the page fills the room beside the engine bar and above
# the status bar (no bare strip right of or below it); a one-line path field keeps its natural
# height (its text centred, not at the top of a taller box).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
title="Ostrel Engine Launcher - Brannox"

set_dpi() {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96; cleanup' EXIT

# measure DPI: "<client w> <client h> <tool w> <tool h> <Browse w> <Browse h> <Find w> <Find h>
# <Play w> <Play h> <Browse-Find gap> <field h> <right strip> <bottom strip> <left margin> <top margin>"
# of the launcher started at DPI.
measure() {
    set_dpi "$1"
    start_launcher "$dir"
    wait_window "$title" >/dev/null
    sleep 2
    local report
    report=$(inspect "$title")
    stop_launcher
    for _ in $(seq 1 50); do
        shown "$title" || break
        sleep 0.1
    done
    [ -n "${OSTREL_DPI_REPORT:-}" ] && printf '%s\n' "$report" >"$OSTREL_DPI_REPORT-$1.txt"
    awk -F'\t' '
        $1 == "client" { cl = $2; ct = $3; cw = $4; ch = $5 }
        $1 == "control" && $2 == "ToolbarWindow32" { bar++ }
        $1 == "control" && bar == 1 && $2 == "ToolbarWindow32" { barRight = $4 + $6 }
        $1 == "tool" && bar == 1 && $2 == 0 { tw = $5; th = $6 }
        $1 == "control" && $2 == "msctls_statusbar32" { statusTop = $5 }
        $1 == "control" && $2 == "Button" && $8 == 1 && $10 == "Browse" { browses++; bx[browses] = $4; by[browses] = $5; bw[browses] = $6; bh[browses] = $7 }
        $1 == "control" && $2 == "Button" && $8 == 1 && $10 == "Find..." && !fw { fx = $4; fy = $5; fw = $6; fh = $7 }
        $1 == "control" && $2 == "Button" && $8 == 1 && $10 == "Play" && !pw { pw = $6; ph = $7 }
        $1 == "control" && $2 == "Edit" && $8 == 1 && $10 ~ /Arena2$/ && !eh { eh = $7 }
        # The page: the largest visible panel right of the engine bar.
        $1 == "control" && $2 ~ /^wxWindow/ && $8 == 1 && $6 * $7 > area { area = $6 * $7; px = $4; py = $5; pwid = $6; phei = $7 }
        END {
            # Find sits on the row of the Browse it belongs to.
            gap = ""
            for (i = 1; i <= browses; i++) if (by[i] == fy) gap = fx - (bx[i] + bw[i])
            print cw, ch, tw, th, bw[1], bh[1], fw, fh, pw, ph, gap, eh, (cl + cw) - (px + pwid), statusTop - (py + phei), px - barRight, py - ct
        }
    ' <<<"$report"
}

# near ACTUAL EXPECTED [PIXELS]: within PIXELS (2), or 2 per cent for the window.
near() {
    awk -v a="$1" -v e="$2" -v p="${3:-2}" 'BEGIN { d = a - e; if (d < 0) d = -d; exit !(d <= p || d <= e * 0.02) }'
}

read -r cw ch tw th bw bh fw fh pw ph gap eh right bottom left top <<<"$(measure 96)"
describe() {
    echo "$1 DPI: client ${2}x$3, tool ${4}x$5, Browse ${6}x$7, Find ${8}x$9, Play ${10}x${11}, Browse-Find gap ${12}, path field height ${13}, page margins right ${14} bottom ${15} left ${16} top ${17}"
}
base="$cw $ch $tw $th $bw $bh $fw $fh $pw $ph $gap $eh $right $bottom $left $top"
# shellcheck disable=SC2086
describe 96 $base
for name in cw ch tw th bw bh fw fh pw ph gap eh; do
    [ -n "${!name}" ] && [ "${!name}" -gt 0 ] || fail "96 DPI: no $name measured"
done

# The window at 192 DPI is about 1600 x 1350 pixels: a smaller screen (another X server in
# OSTREL_TEST_DISPLAY) keeps it inside its work area instead, so 192 is measured only where it fits.
dpis="96 144 192"
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
if [ "$screenWidth" -lt 1800 ] || [ "$screenHeight" -lt 1500 ]; then
    dpis="96 144"
    echo "192 DPI not measured: the screen is ${screenWidth}x$screenHeight (make test-windows gives 2560x2048)"
fi
for dpi in $dpis; do
    if [ "$dpi" = 96 ]; then
        now=$base
    else
        now=$(measure "$dpi")
    fi
    read -r cw2 ch2 tw2 th2 bw2 bh2 fw2 fh2 pw2 ph2 gap2 eh2 right2 bottom2 left2 top2 <<<"$now"
    # shellcheck disable=SC2086
    [ "$dpi" = 96 ] || describe "$dpi" $now
    # The tools' icons grow by the factor; the native bar's padding around them (7 x 6) does not.
    # A native button's best size is its 2-pixel frame, unscaled, around a scaled face: 1 pixel off
    # per 96 DPI above the standard, so the buttons get 3 pixels at 192.
    for check in "client width:$cw2:$cw:2" "client height:$ch2:$ch:2" "tool icon width:$((tw2 - 7)):$((tw - 7)):2" \
        "tool icon height:$((th2 - 6)):$((th - 6)):2" "Browse width:$bw2:$bw:3" "Browse height:$bh2:$bh:3" \
        "Find width:$fw2:$fw:3" "Find height:$fh2:$fh:3" "Play width:$pw2:$pw:3" "Play height:$ph2:$ph:3" \
        "Browse-Find gap:$gap2:$gap:2"; do
        IFS=: read -r what actual base96 pixels <<<"$check"
        [ -n "$actual" ] || fail "$dpi DPI: no $what measured"
        expected=$(awk -v b="$base96" -v d="$dpi" 'BEGIN { printf "%d", b * d / 96 + 0.5 }')
        near "$actual" "$expected" "$pixels" ||
            fail "$dpi DPI: $what $actual, not $expected ($base96 at 96 DPI scaled by $dpi/96)"
    done
    # No bare strip: the page's right and bottom margins are its left and top ones.
    [ $((right2 - left2)) -ge -1 ] && [ $((right2 - left2)) -le 1 ] || fail "$dpi DPI: $right2 px right of the page, $left2 left of it"
    [ $((bottom2 - top2)) -ge -1 ] && [ $((bottom2 - top2)) -le 1 ] || fail "$dpi DPI: $bottom2 px below the page, $top2 above it"
    # The one-line field at its natural height: no taller than the buttons beside it.
    [ "$eh2" -le $((bh2 + 2)) ] || fail "$dpi DPI: the path field is $eh2 px tall, Browse $bh2"
done
echo "PASS dpi"
