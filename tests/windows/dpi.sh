#!/usr/bin/env bash
# High DPI under Wine (LogPixels 96 and 144, the manifest's per-monitor awareness): the window
# and the engine tools' icons grow by the one factor DPI/96; the page fills
# the room beside the engine bar and above the status bar (no bare strip right of or below it); a
# one-line path field keeps its natural height (its text centred, not at the top of a taller box).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
title="Ostrel Engine Launcher - Brannox"

set_dpi() {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96; cleanup' EXIT

# measure DPI: "<client w> <client h> <tool w> <tool h> <Browse w> <Browse h> <Play w> <Play h>
# <field h> <right strip> <bottom strip>" of the launcher started at DPI.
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
        $1 == "control" && $2 == "Button" && $8 == 1 && $10 == "Browse" && !bw { bw = $6; bh = $7 }
        $1 == "control" && $2 == "Button" && $8 == 1 && $10 == "Play" && !pw { pw = $6; ph = $7; pr = $4 + $6; pb = $5 + $7 }
        $1 == "control" && $2 == "Edit" && $8 == 1 && $10 ~ /Arena2$/ && !fh { fh = $7 }
        # The page: the largest visible panel right of the engine bar.
        $1 == "control" && $2 ~ /^wxWindow/ && $8 == 1 && $6 * $7 > area { area = $6 * $7; px = $4; py = $5; pwid = $6; phei = $7 }
        END { print cw, ch, tw, th, bw, bh, pw, ph, fh, (cl + cw) - (px + pwid), statusTop - (py + phei), px - barRight, py - ct }
    ' <<<"$report"
}

read -r cw ch tw th bw bh pw ph fh right bottom left top <<<"$(measure 96)"
echo "96 DPI: client ${cw}x$ch, tool ${tw}x$th, Browse ${bw}x$bh, Play ${pw}x$ph, path field height $fh, page margins left $left top $top right $right bottom $bottom"
for name in cw ch tw th bw bh pw ph fh; do
    [ -n "${!name}" ] && [ "${!name}" -gt 0 ] || fail "96 DPI: no $name measured"
done

# near ACTUAL EXPECTED: within 2 pixels, or 2 per cent for the window.
near() {
    awk -v a="$1" -v e="$2" 'BEGIN { d = a - e; if (d < 0) d = -d; exit !(d <= 2 || d <= e * 0.02) }'
}

# 192 DPI would make the window 1512 pixels wide, more than the test screen (1280 x 1024) holds:
# there the window is kept inside the work area instead, so only the DPIs whose window fits are
# compared.
for dpi in 96 144; do
    read -r cw2 ch2 tw2 th2 bw2 bh2 pw2 ph2 fh2 right2 bottom2 left2 top2 <<<"$(measure "$dpi")"
    echo "$dpi DPI: client ${cw2}x$ch2, tool ${tw2}x$th2, Browse ${bw2}x$bh2, Play ${pw2}x$ph2, path field height $fh2, page margins left $left2 top $top2 right $right2 bottom $bottom2"
    # The tools' icons grow by the factor; the native bar's padding around them (7 x 6) does not.
    for pair in "client width:$cw2:$cw" "client height:$ch2:$ch" "tool icon width:$((tw2 - 7)):$((tw - 7))" \
        "tool icon height:$((th2 - 6)):$((th - 6))"; do
        IFS=: read -r what actual base <<<"$pair"
        expected=$(awk -v b="$base" -v d="$dpi" 'BEGIN { printf "%d", b * d / 96 + 0.5 }')
        near "$actual" "$expected" || fail "$dpi DPI: $what $actual, not $expected ($base at 96 DPI scaled by $dpi/96)"
    done
    # No bare strip: the page's right and bottom margins are its left and top ones.
    [ $((right2 - left2)) -ge -1 ] && [ $((right2 - left2)) -le 1 ] || fail "$dpi DPI: $right2 px right of the page, $left2 left of it"
    [ $((bottom2 - top2)) -ge -1 ] && [ $((bottom2 - top2)) -le 1 ] || fail "$dpi DPI: $bottom2 px below the page, $top2 above it"
    # The one-line field at its natural height: no taller than the buttons beside it.
    [ "$fh2" -le $((bh2 + 2)) ] || fail "$dpi DPI: the path field is $fh2 px tall, Browse $bh2"
done
echo "PASS dpi"
