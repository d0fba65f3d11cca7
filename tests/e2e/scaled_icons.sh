#!/usr/bin/env bash
# The toolbar at GDK_SCALE=2 draws the 64-pixel icons (<name>_2x.png); without a _2x file the tool
# still shows its 32-pixel image, scaled; at scale 1 the 32-pixel one. Looks at screenshots of the
# real launcher. OSTREL_SCREENSHOTS=<dir> keeps them.
source "$(dirname "$0")/lib.bash"

# check_tool SCALE EXPECTED_PNG MAX_DISTANCE NAME [OTHER_PNG]: the Brannox tool, as drawn, is within
# MAX_DISTANCE of EXPECTED_PNG (and, when given, visibly unlike OTHER_PNG).
check_tool() {
    local scale=$1 expected=$2 limit=$3 name=$4 other=${5:-} win
    win=$(wait_window "Ostrel Engine Launcher - Brannox")
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y: device pixels
    local shot="$E2E_TMP/$name.png"
    import -window root "$shot"
    [ -z "${OSTREL_SCREENSHOTS:-}" ] || cp "$shot" "$OSTREL_SCREENSHOTS/icons-$name.png"
    local box=$((48 * scale))
    local cx=$((X + TOOL_X * scale)) cy=$((Y + TOOL_BRANNOX_Y * scale))
    local background
    background=$(convert "$shot" -crop "1x1+$((X + 2))+$((Y + 260 * scale))" -format '%[pixel:p{0,0}]' info:)
    convert "$shot" -crop "${box}x${box}+$((cx - box / 2))+$((cy - box / 2))" +repage "$E2E_TMP/tool.png"
    convert "$expected" -background "$background" -flatten "$E2E_TMP/icon.png"
    local result distance
    result=$(compare -metric RMSE -subimage-search "$E2E_TMP/tool.png" "$E2E_TMP/icon.png" null: 2>&1 || true)
    distance=$(sed -n 's/^[0-9.e+-]* (\([0-9.e+-]*\)) @.*/\1/p' <<<"$result")
    echo "$name: distance to $(basename "$expected") $distance"
    [ -n "$distance" ] && awk -v d="$distance" -v l="$limit" 'BEGIN { exit !(d < l) }' ||
        fail "$name: the Brannox tool does not show $(basename "$expected"): $result"
    if [ -n "$other" ]; then
        convert "$other" -background "$background" -flatten "$E2E_TMP/icon.png"
        result=$(compare -metric RMSE -subimage-search "$E2E_TMP/tool.png" "$E2E_TMP/icon.png" null: 2>&1 || true)
        distance=$(sed -n 's/^[0-9.e+-]* (\([0-9.e+-]*\)) @.*/\1/p' <<<"$result")
        awk -v d="${distance:-1}" 'BEGIN { exit !(d > 0.003) }' || fail "$name: looks like $(basename "$other"): $result"
    fi
    stop_launcher
}

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
images="$E2E_SOURCE/Images"

start_launcher "$dir" GDK_SCALE=2
convert "$images/daggerfallTiny.png" -filter point -resize 200% "$E2E_TMP/doubled.png"
check_tool 2 "$images/daggerfallTiny_2x.png" 0.03 scale2 "$E2E_TMP/doubled.png"

start_launcher "$dir" GDK_SCALE=1
check_tool 1 "$images/daggerfallTiny.png" 0.03 scale1

# Without its _2x file the tool shows the 32-pixel image doubled: like the 64-pixel drawing, not as sharp.
rm "$dir/Images/daggerfallTiny_2x.png"
start_launcher "$dir" GDK_SCALE=2
check_tool 2 "$E2E_TMP/doubled.png" 0.03 scale2-no-2x "$images/daggerfallTiny_2x.png"
echo "ok"
